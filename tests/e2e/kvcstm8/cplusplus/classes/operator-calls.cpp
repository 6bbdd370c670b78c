// Operators with class operands call the operator function the operands select: a member of the
// left operand's class (the object bound to it, its qualifiers judged against the function's), or
// a non-member found from here or in the namespace of an operand's class or enumeration. Each operator function
// returns a type of its own, so initializing an int * from the operation names the function
// chosen in the message. When no operator function fits, the built-in operator judges the
// operands, except for unary "*" and "++", which only an operator function can take for a
// class (349).
// The unit has errors, so it ends after the front end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct V {
  int x, y;
};
struct W {
  int w;
  W(int);
};
enum E { e1, e2 };

bool operator==(const V &a, const V &b);
char operator%(V a, V b);
long operator-(const V &a);
V &operator+=(V &a, const V &b);
short operator*(const W &a);

struct C {
  int n;
  C &operator+=(int k);
  signed char operator<(const C &o) const;
  unsigned operator[](int i) const;
  float operator[](int i);
  double operator++(int);
  C &operator++();
};

namespace geometry {
struct P {
  int x;
};
unsigned long operator+(P a, P b);
}  // namespace geometry

void chosen(V a, V b, const V cv, C c, const C k, W w, geometry::P p, E e) {
  int *equal = a == cv;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "bool" cannot be used to initialize an entity of type "int *"
  int *by_value = a % b;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char" cannot be used to initialize an entity of type "int *"
  int *negated = -cv;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  (a += b).x = 1;
  int *indirect = *w;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "short" cannot be used to initialize an entity of type "int *"
  int *member = c < k;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "signed char" cannot be used to initialize an entity of type "int *"
  int *subscript = c[1];
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "float" cannot be used to initialize an entity of type "int *"
  int *const_subscript = k[1];
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "unsigned int" cannot be used to initialize an entity of type "int *"
  int *postfix = c++;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "double" cannot be used to initialize an entity of type "int *"
  (++c).n = 2;
  (c += 3).n = 4;
  int *in_namespace = p + p;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "unsigned long" cannot be used to initialize an entity of type "int *"
  // Enumeration operands meet the built-in operator when no operator function takes them.
  int *enumeration = e + 1;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "int" cannot be used to initialize an entity of type "int *"
}

void unmatched(V a, const C k, W w) {
  k += 1;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe137]: expression must be a modifiable lvalue
  a % 1;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe847]: expression must have integral or enum type
  *a;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe349]: no operator "*" matches these operands
  // CHECK-NEXT: operand types are: * V
  a++;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe349]: no operator "++" matches these operands
  // CHECK-NEXT: operand types are: V ++
}

// An operator function taking enumerations is called when it matches the operands exactly; where
// it does not take them, the built-in operator applies to their promoted values.
enum Flags { f_none = 0, f_a = 1, f_b = 2 };
Flags operator|(Flags a, Flags b);
Flags &operator|=(Flags &a, Flags b);

void flags(Flags f) {
  int *combined = f_a | f_b;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "Flags" cannot be used to initialize an entity of type "int *"
  int *assigned = &(f |= f_b);
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "Flags *" cannot be used to initialize an entity of type "int *"
  int *builtin = f | 1;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "int" cannot be used to initialize an entity of type "int *"
}

// The namespace of an enumeration operand is searched as a class operand's is.
namespace pins {
enum Mode { input = 1, pull_up = 2 };
long operator|(Mode a, Mode b);
}
void modes() {
  int *combined = pins::input | pins::pull_up;
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
}

// Operator functions called by their names, as other routines and members are.
long operator-(const V &a, const V &b);
struct Indexed {
  char operator[](int i);
  short first() { return operator[](0); }
};

void by_name(V a, V b) {
  int *equal = operator==(a, b);
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "bool" cannot be used to initialize an entity of type "int *"
  int *difference = ::operator-(a, b);
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  operator+(a);
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe020]: identifier "operator+" is undefined
}

void member_by_name(Indexed x, Indexed *p) {
  int *selected = x.operator[](1);
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char" cannot be used to initialize an entity of type "int *"
  int *through_pointer = p->operator[](2);
  // CHECK: operator-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char" cannot be used to initialize an entity of type "int *"
}
