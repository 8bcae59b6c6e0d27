# Runs veltrano-batch --targets as a user would: the six inputs it prints
# give, through the six-field program, exactly the rest of its line.
# Usage: cmake -DBATCH=<path> -DWORK=<folder> -P batch_targets_program_test.cmake

set(ENV{LC_ALL} "C")
file(MAKE_DIRECTORY "${WORK}")

function(run_batch input out_var status_var err_var)
  file(WRITE "${WORK}/input.txt" "${input}")
  execute_process(COMMAND ${BATCH} ${ARGN} INPUT_FILE "${WORK}/input.txt"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${status_var} "${status}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

run_batch("p\t50 MeV\tNi\t1 mg/cm2\nalpha\t5 MeV/u\tMylar\t12 um\n12C\t100 MeV/u\tC10H8O4 1.39 g/cm3\t6 um\n"
          named status err --targets)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "--targets: exit status ${status}, errors [${err}]")
endif()
if(NOT named MATCHES "^50\t28\t1\t58.6934\t1\t0.999992633491744\t")
  message(FATAL_ERROR "nickel's six inputs: [${named}]")
endif()
string(REPLACE "\n" ";" lines "${named}")
set(compared 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  string(REGEX MATCH "^([^\t]*\t[^\t]*\t[^\t]*\t[^\t]*\t[^\t]*\t[^\t]*)\t(.*)$" whole "${line}")
  run_batch("${CMAKE_MATCH_1}\n" six six_status six_err)
  if(NOT six STREQUAL "${CMAKE_MATCH_2}\n")
    message(FATAL_ERROR "six-field batch differs for [${CMAKE_MATCH_1}]:\n[${six}]\n[${CMAKE_MATCH_2}]")
  endif()
  math(EXPR compared "${compared} + 1")
endforeach()
if(NOT compared EQUAL 3)
  message(FATAL_ERROR "compared ${compared} lines, not 3")
endif()

run_batch("p\t50 MeV\tNi\t1 mg/cm2\n" block status err --targets --distribution)
if(NOT block MATCHES "^# format 2\n# line 1: chi_c=0.000477993956612704 rad, B=5.22558101557412, theta=0.0540069808122944 deg")
  message(FATAL_ERROR "--targets --distribution: [${block}]")
endif()

run_batch("# foils\np\t50 MeV\tXx\t1 mg/cm2\np\t50 MeV\tNi\t1 mg/cm2\n" mixed status err --targets)
if(NOT status EQUAL 1 OR NOT err STREQUAL
   "veltrano-batch: line 2: target: unknown element symbol 'Xx' (at character 1)\n"
   OR NOT mixed MATCHES "^# foils\n\n50\t28\t")
  message(FATAL_ERROR "bad line: status ${status}, [${err}], [${mixed}]")
endif()
