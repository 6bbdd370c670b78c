// A block-scope extern declaration inside a namespace: it names a member of that namespace,
// except that GNU C++ compatibility declares it in the enclosing namespace when the namespace
// around it is one opened again (the names then carry no namespace).
// RUN: goirc --c++ --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --check-prefixes=CHECK,STANDARD --input-file=%t.out --implicit-check-not=Error[ %s
// RUN: goirc --c++ --enable_gnu_compatibility --no_wrap_diagnostics %s -o /dev/null > %t.gnu 2>&1
// RUN: FileCheck --check-prefixes=CHECK,GNU --input-file=%t.gnu --implicit-check-not=Error[ %s

namespace first {
int reads() { extern int v; extern int made(); return v + made(); }
}
// CHECK: var v1 first::_ZN5first1vE
// CHECK: first::_ZN5first4madeEv()

namespace again { int a; }
namespace again {
namespace inner { int b; }
namespace inner {
int reads() { extern int w; extern int built(); return w + built(); }
}
}
// STANDARD: var v1 again::inner::_ZN5again5inner1wE
// STANDARD: again::inner::_ZN5again5inner5builtEv()
// GNU: var v1 w
// GNU: _Z5builtv()

int w = 4;
int built() { return w; }
// CHECK: Errors: none
