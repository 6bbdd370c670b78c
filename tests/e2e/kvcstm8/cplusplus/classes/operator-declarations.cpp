// Operator functions whose return type is a plain type name ("bool operator==", "V operator-"):
// the specifiers end at "operator" and the declarator reads the operator-function-id, whose
// parameters the operator's rules judge. The unit has errors, so it ends after the front end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct V {
  int x;
};
enum E { e1 };

bool operator==(const V &a, const V &b);
V operator-(const V &a);
E operator~(E e);
struct C {
  bool operator<(const C &o) const;
  int operator[](int i);
};

int operator+(int a, int b);
// CHECK: operator-declarations.cpp",[[# @LINE - 1]]  Error[Pe898]: nonmember operator requires a parameter with class or enum type
int operator[](V a, int i);
// CHECK: operator-declarations.cpp",[[# @LINE - 1]]  Error[Pe341]: "operator[]" must be a member function
int operator+(V a, V b, V c);
// CHECK: operator-declarations.cpp",[[# @LINE - 1]]  Error[Pe344]: too many parameters for this operator function
int operator!(V a, V b);
// CHECK: operator-declarations.cpp",[[# @LINE - 1]]  Error[Pe344]: too many parameters for this operator function
int operator++(V &a, long);
// CHECK: operator-declarations.cpp",[[# @LINE - 1]]  Error[Pe500]: extra parameter of postfix "operator++" must be of type "int"
typedef int operator-(V a);
// CHECK: operator-declarations.cpp",[[# @LINE - 1]]  Error[Pe502]: operator name is not allowed
