# What a build costs: the debug information, the linker, unity batches and precompiled
# headers. A tree configured by hand gets what a developer debugging wants (full debug
# information, one object per source, which the shared compiler cache reuses between work
# trees); the Makefile, which a fresh clone and CI build with a cold cache, asks for the
# cheap tree: -DKV_DEBUG_INFO=lines -DKV_UNITY_BUILD=ON -DKV_PCH=ON, and the test programs'
# own code at -DKV_TEST_OPTIMIZATION=-Og (cmake/Testing.cmake).

# full: -g as the build type gives it; lines: line tables only (-g1), enough for backtraces
# and sanitizer reports; none: -g0.
set(KV_DEBUG_INFO full CACHE STRING "Debug information: full, lines or none")
set_property(CACHE KV_DEBUG_INFO PROPERTY STRINGS full lines none)
if(KV_DEBUG_INFO STREQUAL "lines")
  add_compile_options(-g1)
elseif(KV_DEBUG_INFO STREQUAL "none")
  add_compile_options(-g0)
elseif(NOT KV_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "KV_DEBUG_INFO is full, lines or none, not '${KV_DEBUG_INFO}'")
endif()

# The linker: lld or mold where the compiler can use them, the default one otherwise.
set(KV_LINKER auto CACHE STRING "Linker: auto (lld, then mold, then the default), lld, mold or default")
set_property(CACHE KV_LINKER PROPERTY STRINGS auto lld mold default)
include(CheckLinkerFlag)
function(kv_choose_linker)
  set(candidates ${KV_LINKER})
  if(KV_LINKER STREQUAL "auto")
    set(candidates lld mold)
  endif()
  foreach(linker IN LISTS candidates)
    if(linker STREQUAL "default")
      return()
    endif()
    check_linker_flag(CXX -fuse-ld=${linker} KV_HAVE_LD_${linker})
    if(KV_HAVE_LD_${linker})
      add_link_options(-fuse-ld=${linker})
      message(STATUS "Linker: ${linker}")
      return()
    endif()
  endforeach()
  if(NOT KV_LINKER STREQUAL "auto")
    message(FATAL_ERROR "KV_LINKER=${KV_LINKER}, but the compiler cannot link with it")
  endif()
endfunction()
kv_choose_linker()

# Unity batches: the sources of a target are compiled a few at a time in one translation
# unit, so the headers they share are read once per batch. A source that cannot share a
# batch (names of its own that clash with a neighbour's, macros it leaves defined) gets
#   set_source_files_properties(File.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# in its folder's CMakeLists.txt with one line saying why.
option(KV_UNITY_BUILD "Compile each target's sources in unity batches" OFF)
set(CMAKE_UNITY_BUILD ${KV_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
if(KV_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A test fixture in an anonymous namespace is fine in its own source; in a batch it sits in
  # an included file, which is all this warning of GCC's looks at.
  add_compile_options(-Wno-subobject-linkage)
endif()

option(KV_PCH "Precompile the heavy headers most sources include" OFF)
