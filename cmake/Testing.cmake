# Unit tests are GoogleTest programs registered with CTest; whole-program tests
# run through lit (tests/e2e). Slow tests carry the label "slow" and stay out of
# the default `make test`.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# kv_unit_test(name SOURCES file... LIBS target... [LABELS label...])
function(kv_unit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "unit;${ARG_LABELS}")
endfunction()

# kv_fuzz_target(name SOURCE file LIBS target...): a libFuzzer program, for trees
# configured with clang and the libraries instrumented ("fuzzer-no-link").
function(kv_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE" "LIBS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "${name} needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_executable(${name} ${ARG_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()

# kv_check_tsan(): sets QVUE_HAVE_TSAN when programs built with ThreadSanitizer run here
# (the compiler and the kernel both allow it); the answer is cached.
function(kv_check_tsan)
  include(CheckCXXSourceRuns)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=thread)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=thread)
  check_cxx_source_runs("int main() { return 0; }" QVUE_HAVE_TSAN)
endfunction()
