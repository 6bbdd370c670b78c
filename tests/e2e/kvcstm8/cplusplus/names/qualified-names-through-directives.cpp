// A qualified name that its namespace does not declare is looked for in the namespaces the
// namespace's using-directives nominate, and in theirs in turn; directives that nominate each
// other end the search, and a namespace's own member hides what its directives would add.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

namespace A { int a = 1; int shared = 10; }
namespace B { using namespace A; int b = 2; }
namespace C { using namespace B; int shared = 30; }
namespace D { int d = 4; }
namespace E { using namespace D; int e = 5; }
namespace D { using namespace E; }
int f() { return C::a + C::b + C::shared + D::e + E::d + D::missing; }
// CHECK: qualified-names-through-directives.cpp",13  Error[Pe135]: namespace "D" has no member "missing"
// CHECK: Errors: 1
