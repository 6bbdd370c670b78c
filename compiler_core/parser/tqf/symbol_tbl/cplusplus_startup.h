/* What a C++ translation unit starts with before its first token: the namespaces std and
   __cxxabiv1, the run-time type information classes, and the global allocation and
   deallocation functions of every memory that has a heap. */
#pragma once

void declare_cplusplus_startup_entities();
