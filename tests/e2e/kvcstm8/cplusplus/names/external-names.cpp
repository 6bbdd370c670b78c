// External names of a C++ unit's namespace-scope variables, as the back end receives them: a
// variable of a namespace is nested ("N", each enclosing namespace, its name, "E"), one of the
// global namespace or declared with C linkage keeps its source name.
// RUN: goirc --eec++ --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out %s

namespace n {
int v;
namespace inner { int x; }
extern "C" int h;
int h;
char *p;
}
int g;
namespace n { int w[4]; }

// CHECK: data n::_ZN1n1vE
// CHECK: data n::inner::_ZN1n5inner1xE
// CHECK: data n::h
// CHECK: data n::_ZN1n1pE
// CHECK: data g
// CHECK: data n::_ZN1n1wE
// CHECK: Errors: none
