// GNU attributes after a namespace's name are read and applied to the namespace: one that
// does not apply to namespaces is reported (a warning where the attribute allows it), and a
// namespace alias takes none. The namespaces work on as without them. Those after the name a
// using-directive nominates are the directive's, in a namespace scope as in a block; a name
// that is no namespace's drops them.
// RUN: not kvcstm8 --NCG --c++ --enable_gnu_compatibility --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

namespace regs __attribute__((unused)) { int a; }
// CHECK: namespace-attributes.cpp",[[@LINE-1]]  Warning[Pe1835]: attribute "unused" does not apply here
namespace regs __attribute__((used)) { int b; }
// CHECK: namespace-attributes.cpp",[[@LINE-1]]  Warning[Pe1835]: attribute "used" does not apply here
namespace __attribute__((unused)) { int c; }
// CHECK: namespace-attributes.cpp",[[@LINE-1]]  Warning[Pe1835]: attribute "unused" does not apply here
namespace pins __attribute__((aligned(2))) { int d; }
// CHECK: namespace-attributes.cpp",[[@LINE-1]]  Error[Pe1835]: attribute "aligned" does not apply here
namespace other __attribute__((unused)) = regs;
// CHECK: namespace-attributes.cpp",[[@LINE-1]]  Error[Pe1098]: attributes may not appear here
int use() { return regs::a + regs::b + c + pins::d + other::a; }
using namespace regs __attribute__((unused));
// CHECK: namespace-attributes.cpp",[[@LINE-1]]  Warning[Pe1835]: attribute "unused" does not apply here
using namespace pins __attribute__((aligned(2)));
// CHECK: namespace-attributes.cpp",[[@LINE-1]]  Error[Pe1835]: attribute "aligned" does not apply here
using namespace use __attribute__((aligned(2)));
// CHECK: namespace-attributes.cpp",[[@LINE-1]]  Error[Pe725]: name must be a namespace name
namespace inner { int e; }
int directives() {
  using namespace inner __attribute__((__unused__, unused));
  // CHECK: namespace-attributes.cpp",[[@LINE-1]]  Warning[Pe1835]: attribute "__unused__" does not apply here
  // CHECK: namespace-attributes.cpp",[[@LINE-2]]  Warning[Pe1835]: attribute "unused" does not apply here
  return a + d + e;
}
// CHECK: Errors: 4
