# Configures the sanitized tree, builds the listed unit tests in it and runs
# each (only the tests FILTER names, when given); any sanitizer report ends its
# program with a failure. SANITIZERS defaults to address and undefined behaviour.
# With LIT_FILTER the listed targets are programs and lit (LIT, run by PYTHON) runs
# the whole-program tests the filter selects against them instead.
if(NOT SANITIZERS)
  set(SANITIZERS "address,undefined")
endif()
set(flags "-fsanitize=${SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${TREE} -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=${COMPILER}
          "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=${SANITIZERS}"
          "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=${SANITIZERS}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the sanitized tree could not be configured")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${TREE} --target ${TESTS} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the sanitized unit tests could not be built")
endif()
set(failed)
if(LIT_FILTER)
  # The listed programs run the whole-program tests LIT_FILTER selects. A sanitizer report
  # goes to a log file rather than into the exit status, which a test expecting failure would
  # take for the failure it expects. Leaks are not looked for: the front end keeps its memory
  # to the end of the run.
  set(logs ${TREE}/sanitizer-logs)
  file(REMOVE_RECURSE ${logs})
  file(MAKE_DIRECTORY ${logs})
  set(ENV{ASAN_OPTIONS} "log_path=${logs}/asan:detect_leaks=0")
  set(ENV{UBSAN_OPTIONS} "log_path=${logs}/ubsan:print_stacktrace=1")
  execute_process(COMMAND ${PYTHON} ${LIT} -sv --filter ${LIT_FILTER} ${TREE}/tests/e2e RESULT_VARIABLE status)
  file(GLOB reports ${logs}/*)
  foreach(report IN LISTS reports)
    file(READ ${report} text)
    message("${text}")
  endforeach()
  if(NOT status EQUAL 0 OR reports)
    message(FATAL_ERROR "whole-program tests failed under the sanitizers: ${LIT_FILTER}")
  endif()
  return()
endif()
foreach(test IN LISTS TESTS)
  set(filter)
  if(FILTER)
    set(filter "--gtest_filter=${FILTER}")
  endif()
  execute_process(COMMAND ${TREE}/bin/${test} --gtest_brief=1 ${filter} WORKING_DIRECTORY ${TREE}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(APPEND failed ${test})
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "failed under the sanitizers: ${failed}")
endif()
