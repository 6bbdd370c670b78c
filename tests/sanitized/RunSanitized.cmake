# Configures the sanitized tree, builds the listed unit tests in it and runs
# each (only the tests FILTER names, when given); any sanitizer report ends its
# program with a failure. SANITIZERS defaults to address and undefined behaviour.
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
