// A variable declared in an unnamed namespace and never defined there can be defined by no
// other unit: a use of it is an error (114), no use the unused warning (177). One the unit
// defines later, or one declared outside every unnamed namespace, draws neither.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

namespace { extern int used; extern int unused; extern int defined_later; }
// CHECK-DAG: undefined-internal-variables.cpp",7  Error[Pe114]: variable "<unnamed>::used" was referenced but not defined
// CHECK-DAG: undefined-internal-variables.cpp",7  Warning[Pe177]: variable "<unnamed>::unused" was declared but never referenced
namespace N { namespace { extern int nested; } }
// CHECK-DAG: undefined-internal-variables.cpp",10  Error[Pe114]: variable "N::<unnamed>::nested" was referenced but not defined
extern int elsewhere;
namespace { int defined_later = 2; }
int f() { return used + defined_later + N::nested + elsewhere; }
