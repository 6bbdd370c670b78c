// A member name qualified by a name that is no class of the object (an enumeration, a namespace,
// a typedef in error) is 244 (an enumeration was taken for a class and searched for bases: the
// compiler crashed).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

enum E { e };
namespace N {}
struct P { int raw; void g(); };

int f(P p, P *q) {
  // CHECK: "{{.*}}member-qualifiers-not-classes.cpp",[[@LINE+1]]  Error[Pe244]: qualified name is not a member of class "P" or its base classes
  q->E::g();
  // CHECK: "{{.*}}member-qualifiers-not-classes.cpp",[[@LINE+1]]  Error[Pe244]: qualified name is not a member of class "P" or its base classes
  int a = p.E::raw;
  // CHECK: "{{.*}}member-qualifiers-not-classes.cpp",[[@LINE+1]]  Error[Pe244]: qualified name is not a member of class "P" or its base classes
  return a + p.N::raw;
}

// CHECK: "{{.*}}member-qualifiers-not-classes.cpp",[[@LINE+3]]  Error[Pe281]: global-scope qualifier (leading "::") is not allowed
// CHECK: "{{.*}}member-qualifiers-not-classes.cpp",[[@LINE+2]]  Error[Pe260]: explicit type is missing ("int" assumed)
// CHECK: "{{.*}}member-qualifiers-not-classes.cpp",[[@LINE+1]]  Error[Pe276]: name followed by "::" must be a class or namespace name
struct probe { typedef ::parent; int f(probe p) { return p.parent::raw; } };
// CHECK: Errors: 6
