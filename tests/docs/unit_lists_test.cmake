# The unit lists of veltrano-batch --help, which the program makes from the
# core's unit table, stand word for word in the manual page.
# Usage: cmake -DBATCH=<path> -DPAGE=<man/veltrano-batch.1> -P unit_lists_test.cmake
execute_process(COMMAND ${BATCH} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--help: exit status ${status}")
endif()
file(READ ${PAGE} page)
foreach(field energy thickness)
  if(NOT help MATCHES "\n  ${field} +([^(\n]+) \\(")
    message(FATAL_ERROR "--help has no unit list for ${field}:\n${help}")
  endif()
  set(list "${CMAKE_MATCH_1}")
  string(FIND "${page}" "\n${list} (" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} lacks the ${field} units of --help: ${list}")
  endif()
endforeach()
