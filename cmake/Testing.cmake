# Unit tests are GoogleTest programs registered with CTest; whole-program tests
# run through lit (tests/e2e). Slow tests carry the label "slow" and stay out of
# the default `make test`.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# The test programs' own code may be compiled with less optimization than the libraries
# they test (KV_TEST_OPTIMIZATION: -O1 compiles a quarter faster than -O2, -Og a quarter
# faster again, for the largest part of the build; the tests' own oracles run 0-60 % longer
# at -Og than at -O1, a small part of the test run; the code under test keeps the build
# type's level).
set(KV_TEST_OPTIMIZATION "" CACHE STRING "Optimization of the test programs' own sources, e.g. -Og (empty: the build type's)")
# GoogleTest, GoogleMock and the standard headers tests use, compiled once for every test
# program (KV_PCH); a test program's own flags must match this target's, which they do
# unless it adds compile options of its own (another -O: kv_share_test_pch). GCC 12
# does not keep the diagnostic pragmas with which libstdc++ silences its own string copies
# in a precompiled header, and at -O1 or -Og it loses track of the bounds its inlined copies check:
# either way these three warnings fire falsely in tests; the other trees keep them.
set(kv_test_options ${KV_TEST_OPTIMIZATION})
if((KV_PCH OR KV_TEST_OPTIMIZATION) AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND kv_test_options -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()
if(KV_PCH)
  file(CONFIGURE OUTPUT kv_test_pch.cpp CONTENT "// The source the test programs' precompiled headers are built with.\n")
  add_library(kv_test_pch OBJECT ${CMAKE_CURRENT_BINARY_DIR}/kv_test_pch.cpp)
  target_link_libraries(kv_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_compile_options(kv_test_pch PRIVATE ${kv_test_options})
  target_precompile_headers(kv_test_pch PRIVATE
    <gmock/gmock.h> <gtest/gtest.h>
    <algorithm> <cstdint> <cstring> <functional> <map> <memory> <optional> <set> <sstream> <string>
    <string_view> <unordered_map> <vector>)
endif()

# kv_unit_test(name SOURCES file... LIBS target... [LABELS label...]): one test program.
# The convention: one call per test folder, naming the folder's library and every source of
# the folder, so that the folder's tests link GoogleTest and their libraries once and share
# unity batches. A second program in a folder is for tests that need one of their own:
# compile definitions or labels that differ, a global state that must start fresh, a
# program another test runs by name. Each test is a CTest test of its own, named
# Suite.Name, labelled "unit" and the LABELS given ("slow" keeps it out of `make test`).
function(kv_unit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_options(${name} PRIVATE ${kv_test_options})
  if(KV_PCH)
    set_property(GLOBAL APPEND PROPERTY KV_PCH_PROGRAMS ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
  if(ARG_LABELS)
    kv_label_discovered_tests(${name} "${ARG_LABELS}")
  endif()
endfunction()

# kv_label_discovered_tests(name labels): gtest_discover_tests splits a list value into
# separate properties ("LABELS unit slow" names a property "slow", and the properties after
# it go astray), so labels beyond "unit" are set by a script of our own that CTest reads
# after the one that discovers the tests of the program name.
function(kv_label_discovered_tests name labels)
  set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${labels_file}
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"unit;${labels}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
endfunction()

# kv_share_test_pch(): run once every target exists. The test programs reuse the
# precompiled header, except one whose own compile options (or a source's) end at another -O
# than the header's: GCC 12 crashes compiling a source against a header precompiled at
# another optimization level.
function(kv_last_optimization_level var)
  set(level "")
  foreach(option IN LISTS ARGN)
    if(option MATCHES "^-O")
      set(level ${option})
    endif()
  endforeach()
  set(${var} "${level}" PARENT_SCOPE)
endfunction()

function(kv_share_test_pch)
  if(NOT KV_PCH)
    return()
  endif()
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  separate_arguments(tree_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
  kv_last_optimization_level(header_level ${tree_flags} ${kv_test_options})
  get_property(programs GLOBAL PROPERTY KV_PCH_PROGRAMS)
  foreach(program IN LISTS programs)
    get_target_property(options ${program} COMPILE_OPTIONS)
    get_target_property(sources ${program} SOURCES)
    foreach(source IN LISTS sources)
      get_source_file_property(source_options ${source} TARGET_DIRECTORY ${program} COMPILE_OPTIONS)
      if(source_options)
        list(APPEND options ${source_options})
      endif()
    endforeach()
    kv_last_optimization_level(program_level ${tree_flags} ${options})
    if(program_level STREQUAL header_level)
      target_precompile_headers(${program} REUSE_FROM kv_test_pch)
    else()
      message(STATUS "${program}: compiled at ${program_level}, without the tests' precompiled header (${header_level})")
    endif()
  endforeach()
endfunction()

# kv_fuzz_target(name SOURCE file LIBS target...): a libFuzzer program, for trees
# configured with clang and the libraries instrumented ("fuzzer-no-link"). A fuzz target is a
# test: it sits in the test folder of the reader it fuzzes (tests/ mirroring the reader's
# folder), named after what it feeds (<Reader>Fuzzer.cpp), behind an option that is off.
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

# kv_tsan_test(name SOURCES file... LIBS target...): a test program whose sources (the code
# under test among them) are built with ThreadSanitizer, its tests run with the prefix
# "tsan." and the label "tsan"; the libraries linked stay uninstrumented, their locks seen
# through the sanitizer's interception of the thread library. Nothing where the sanitizer
# does not run.
function(kv_tsan_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  kv_check_tsan()
  if(NOT QVUE_HAVE_TSAN)
    return()
  endif()
  find_package(Boost REQUIRED COMPONENTS thread chrono)
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=thread)
  target_link_options(${name} PRIVATE -fsanitize=thread)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Boost::thread Boost::chrono GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "tsan."
    PROPERTIES LABELS unit ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1")
  kv_label_discovered_tests(${name} tsan)
endfunction()
