// Direct initializations, new-initializers, functional casts and member initializers of
// classes with constructors: one constructor is used directly, several are ranked against the
// arguments (a promotion beats a conversion; int to short or long, long to int or double and 0
// to two pointer types tie: 309); a list no constructor takes is 289, a missing argument is
// filled from the default, one too many is 289. A temporary of the class given to a copy
// constructor that takes a reference to non-const is 289 too (an rvalue binds no such
// reference). Each line is accepted or refused as avr-g++ -std=c++98 -fsyntax-only (int of 16
// bits, as here) and g++ -std=c++98 -fsyntax-only decide it.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct L { L(long); long v; };
struct S { S(int); S(double); int v; };
struct C { C(int); C(const C&); int v; };
struct N { N(int); N(N&); int v; };
struct D { D(int, int = 4); int v; };
struct X { explicit X(int); int v; };
struct P { int x; };
struct From { operator C() const; };
struct Two { Two(short); Two(long); };
struct Ptr { Ptr(const char*); Ptr(void*); };
struct Base { int b; };
struct Derived : Base { int d; };
struct FromBase { FromBase(const Base&); };
struct Def { Def(); Def(int); };

L l1(3);
L l2('a');
L l3(2.5);
// CHECK: constructor-call-arguments.cpp",[[# @LINE - 1]]  Warning[Pa092]: implicit conversion to integer does not preserve the value
S s1(1);
S s2(1.5);
S s3('c');
S s4(1L);
// CHECK: constructor-call-arguments.cpp",[[# @LINE - 1]]  Error[Pe309]: more than one instance of constructor "S" matches the argument list:
S s5("x");
// CHECK: constructor-call-arguments.cpp",[[# @LINE - 1]]  Error[Pe289]: no instance of constructor "S" matches the argument list
S s6(1, 2);
// CHECK: constructor-call-arguments.cpp",[[# @LINE - 1]]  Error[Pe289]: no instance of constructor "S" matches the argument list
C c1(C(1));
C c2(c1);
C c3(7u);
N n1(N(1));
// CHECK: constructor-call-arguments.cpp",[[# @LINE - 1]]  Error[Pe289]: no instance of constructor "N" matches the argument list
N n2(n1);
D d1(1);
D d2(1, 2);
D d3(1, 2, 3);
// CHECK: constructor-call-arguments.cpp",[[# @LINE - 1]]  Error[Pe289]: no instance of constructor "D" matches the argument list
X x1(1);
P p1 = P();
P p2(p1);
From f;
C c4(f);
Two t1(1);
// CHECK: constructor-call-arguments.cpp",[[# @LINE - 1]]  Error[Pe309]: more than one instance of constructor "Two" matches the argument list:
Two t2((short)1);
Two t3(1L);
Ptr q1("s");
Ptr q2(0);
// CHECK: constructor-call-arguments.cpp",[[# @LINE - 1]]  Error[Pe309]: more than one instance of constructor "Ptr" matches the argument list:
Ptr q3((void*)0);
Derived der;
FromBase fb(der);
Def df1;
Def df2 = Def();
Def df3(Def(2));
S* ns1 = new S(2);
S* ns2 = new S(2L);
// CHECK: constructor-call-arguments.cpp",[[# @LINE - 1]]  Error[Pe309]: more than one instance of constructor "S" matches the argument list:
C* nc = new C(C(3));
S fs = S(2.5f);
C fc = C(C(4));
struct H {
  S s;
  C c;
  H() : s(1), c(2) {}
  H(int) : s(1L), c(1) {}
// CHECK: constructor-call-arguments.cpp",[[# @LINE - 1]]  Error[Pe309]: more than one instance of constructor "S" matches the argument list:
};
// CHECK: Errors: 9
