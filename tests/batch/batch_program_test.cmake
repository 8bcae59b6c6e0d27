# Runs the veltrano-batch executable: its options, help and exit status.
# Usage: cmake -DBATCH=<path> -P batch_program_test.cmake

function(expect_run description input expected_out expected_status)
  set(input_file "${CMAKE_CURRENT_BINARY_DIR}/batch_program_input.txt")
  file(WRITE "${input_file}" "${input}")
  execute_process(COMMAND ${ARGN} INPUT_FILE "${input_file}"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "${description}: exit status ${status}, expected ${expected_status}\n${err}")
  endif()
  if(NOT "${expected_out}" STREQUAL "*" AND NOT out STREQUAL expected_out)
    message(FATAL_ERROR "${description}: output\n[${out}]\nexpected\n[${expected_out}]")
  endif()
  set(last_out "${out}" PARENT_SCOPE)
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

set(ENV{LC_ALL} "C")

expect_run("initial texts" "50\t28\t1\t58\t1\t1\n"
  "0.0986263494134977\t9500.46912366846\t2.31209635167133E-7\t0.000480842630355435\t3.58390608300555\t5.24028129840844\t0.8630585840831\t0.0544306064778778\t\n"
  0 ${BATCH})

expect_run("separators from options" "1234,5\t28\t1\t58\t1\t1\n" "*" 0
  ${BATCH} --decimal-separator "," --group-separator=)
if(NOT last_out MATCHES "^0,[0-9]+\t[0-9]+,[0-9]+\t")
  message(FATAL_ERROR "decimal comma not used: ${last_out}")
endif()

# Results never carry digit groups, and a grouped input is not a number.
expect_run("group separator from options" "1'234\t28\t1\t58\t1\t1\n"
  "\t\t\t\t\t\t\t\t'1'234' is not a valid floating point value.\n" 0
  ${BATCH} --group-separator "'")

expect_run("malformed line" "50\t28\n50\t28\t1\t58\t1\t1\n" "*" 1 ${BATCH})
if(NOT last_err MATCHES "line 1:" OR last_out MATCHES "^[^\n]+\n\n")
  message(FATAL_ERROR "malformed line not reported: [${last_err}] [${last_out}]")
endif()

# The distribution: a block per line, its numbers with "." whatever the
# regional settings.
set(ENV{LC_ALL} "de_DE.UTF-8")
expect_run("distribution" "50,0\t28\t1\t58\t1\t1\n" "*" 0 ${BATCH} --distribution)
set(ENV{LC_ALL} "C")
if(NOT last_out MATCHES "^# line 1: chi_c=0.000480842630355435 rad, B=5.24028129840844, theta=0.0544306064778778 deg \\(form\\), theta_1/e=0.0534[0-9]+ deg \\(curve\\), unscattered=5.5978[0-9]+e-19\ntheta_deg\tdensity_per_sr\trelative_density\tfraction_within\t")
  message(FATAL_ERROR "distribution block not printed: ${last_out}")
endif()
string(REGEX REPLACE "^[^\n]*\n" "" table "${last_out}")
if(table MATCHES ",")
  message(FATAL_ERROR "distribution table with a decimal comma")
endif()

# A detector behind the foil: its line after the first, two more columns.
expect_run("detector" "50\t28\t1\t58\t1\t1\n" "*" 0 ${BATCH} --distribution --detector 1m,5mm)
if(NOT last_out MATCHES "^# line 1: [^\n]*\n# detector: L=1 m, aperture=circle r=0.005 m, on=0.98[0-9]+, off=0.01[0-9]+, r50=0.000[0-9]+ m, r68=[^\n]* m, r99=[0-9.e-]+ m\n[^\n]*\tprojected_density_per_rad\tprojected_fraction_within\n")
  message(FATAL_ERROR "detector line not printed: ${last_out}")
endif()
expect_run("rectangle" "50\t28\t1\t58\t1\t1\n" "*" 0 ${BATCH} --distribution --detector=1m,10mmx20mm)
if(NOT last_out MATCHES "\n# detector: L=1 m, aperture=rectangle 0.01 m x 0.02 m, on=0.99")
  message(FATAL_ERROR "rectangle not printed: ${last_out}")
endif()
foreach(bad "1m" "1m,5" "-1m,5mm" "1m,5mmx" "1km,5mm" "1m,0mm")
  expect_run("bad detector ${bad}" "" "" 2 ${BATCH} --distribution --detector ${bad})
endforeach()
expect_run("detector without distribution" "" "" 2 ${BATCH} --detector 1m,5mm)
expect_run("detector with spaces" "50\t28\t1\t58\t1\t1\n" "*" 0
  ${BATCH} --distribution --detector "1 m, 10 mm x 20 mm")
if(NOT last_out MATCHES "\n# detector: L=1 m, aperture=rectangle 0.01 m x 0.02 m, on=0.99")
  message(FATAL_ERROR "detector with spaces not read: ${last_out}")
endif()

# A mistyped option is answered with the one meant.
expect_run("near option" "" "" 2 ${BATCH} --target)
if(NOT last_err MATCHES "unknown argument --target; did you mean --targets\\?")
  message(FATAL_ERROR "no suggestion: ${last_err}")
endif()
expect_run("far option" "" "" 2 ${BATCH} --frobnicate)
if(last_err MATCHES "did you mean")
  message(FATAL_ERROR "a suggestion for a far option: ${last_err}")
endif()

expect_run("help" "" "*" 0 ${BATCH} --help)
foreach(word "--decimal-separator" "--group-separator" "TAB" "LC_NUMERIC" "--distribution"
        "fraction_within" "moliere_relative" "unscattered" "--detector"
         "projected_fraction_within" "'#'" "terminal" "\nExit status:\n  0  [^\n]+\n[^\n]+\n  1  [^\n]+\n  2  ")
  if(NOT last_out MATCHES "${word}")
    message(FATAL_ERROR "--help does not explain ${word}")
  endif()
endforeach()

# A table with a header, a comment and an empty line: copied, and no error.
expect_run("header and comments" "# T\tZ\tz\tA\tt\ta\n\n50\t28\t1\t58\t1\t1\n# end\n"
  "# T\tZ\tz\tA\tt\ta\n\n0.0986263494134977\t9500.46912366846\t2.31209635167133E-7\t0.000480842630355435\t3.58390608300555\t5.24028129840844\t0.8630585840831\t0.0544306064778778\t\n# end\n"
  0 ${BATCH})

# An escape sequence in a field and in a comment: into a pipe byte for byte,
# onto a terminal (a pseudo-terminal made by script(1)) shown as \x1b.
string(ASCII 27 esc)
set(hostile "# ${esc}[31mred\n${esc}[2J\t28\t1\t58\t1\t1\n")
expect_run("escape sequence into a pipe" "${hostile}"
  "# ${esc}[31mred\n\t\t\t\t\t\t\t\t'${esc}[2J' is not a valid floating point value.\n" 0 ${BATCH})
find_program(SCRIPT script)
if(SCRIPT)
  set(input_file "${CMAKE_CURRENT_BINARY_DIR}/batch_program_input.txt")
  file(WRITE "${input_file}" "${hostile}")
  set(ENV{SHELL} /bin/sh)
  set(ENV{VELTRANO_BATCH} "${BATCH}")
  set(ENV{VELTRANO_INPUT} "${input_file}")
  execute_process(COMMAND ${SCRIPT} -qec [["$VELTRANO_BATCH" < "$VELTRANO_INPUT"]] /dev/null
                  INPUT_FILE /dev/null OUTPUT_VARIABLE out RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR out MATCHES "${esc}"
     OR NOT out MATCHES "# \\\\x1b\\[31mred\r?\n\t+'\\\\x1b\\[2J' is not a valid")
    message(FATAL_ERROR "escape sequence on a terminal: status ${status}, output [${out}]")
  endif()
else()
  message(STATUS "script(1) not found: the terminal case is not run")
endif()

expect_run("unknown option" "" "" 2 ${BATCH} --frobnicate)
