// C++ routine declarations at namespace scope: a redeclaration joins the earlier routine, a
// different parameter list declares an overload, a return type alone cannot tell two apart;
// language linkage: two overloads may not both have C linkage, a linkage specification may not
// change the linkage of a declared routine, a later plain declaration keeps C linkage; `main`
// may not be static; a variable and a routine may not share a name. The unit's wrap-up is not
// built yet, so the run ends in an internal error; what is checked is which declarations were
// reported, where.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

int f(int);
int f(int);
int f(long);
long f(int);
// CHECK: routines.cpp",14  Error[Pe311]: cannot overload functions distinguished by return type alone

extern "C" void g(int);
extern "C" void g(double);
// CHECK: routines.cpp",18  Error[Pe338]: more than one instance of overloaded function "g" has "C" linkage
extern "C" { void g(int); }

void h();
extern "C" void h();
// CHECK: routines.cpp",23  Error[Pe337]: linkage specification is incompatible with previous "h" (declared at line 22)

extern "C" void k();
void k();
extern "C" void k();

int v;
void v(int);
// CHECK: routines.cpp",31  Error[Pe147]: declaration is incompatible with "int v" (declared at line 30)
void w(int);
int w;
// CHECK: routines.cpp",34  Error[Pe147]: declaration is incompatible with "{{.*}}void w(int)" (declared at line 33)

static int main(void);
// CHECK: routines.cpp",37  Error[Pe378]: "static" is not allowed
namespace N { int main(); }

// A namespace's routines overload apart from the global ones; an extension of the namespace
// redeclares them and adds overloads; the global names stay visible after it.
int q(int);
namespace N { int q(int); }
namespace N { int q(int); int q(long); }
int q(long);
int q(int);
int z;
namespace N { int z; }
namespace N { int z; }
// CHECK: routines.cpp",50  Error[Pe247]: variable "N::z" has already been defined (at line 49)
extern int z;

// A routine with C linkage is one entity whatever namespace declares it.
extern "C" void c1(int);
namespace A { extern "C" void c1(int); }
extern "C" void c1(int) { }
namespace B { extern "C" void c1(int) { } }
// CHECK: routines.cpp",58  Error[Pe247]: function "c1" has already been defined (at line 57)

// A block's extern variable met again after its block closed: the same entity when the linkage
// agrees, 1556 when only one declaration gives it C linkage, 159 for another type.
void b1() { extern int x1; extern int x2; extern int x3; }
int x1;
extern "C" int x2;
// CHECK: routines.cpp",65  Warning[Pe1556]: name linkage conflicts with previous declaration of variable "x2" (declared at line 63)
void b2() { extern double x3; }
// CHECK: routines.cpp",67  Error[Pe159]: declaration is incompatible with previous "x3" (declared at line 63)

// A block's extern variable inside a namespace's routine names the namespace's variable (its
// entity joins the namespace; the block keeps the symbol): another type is 159, against the
// block extern of another routine as against the namespace's variable.
namespace NX { int y1; void b3() { extern int y1; extern long y2; y1 = 1; } void b4() { extern int y2; } }
// CHECK: routines.cpp",73  Error[Pe159]: declaration is incompatible with previous "NX::y2" (declared at line 73)
namespace NX { void b5() { extern long y1; } }
// CHECK: routines.cpp",75  Error[Pe159]: declaration is incompatible with previous "NX::y1" (declared at line 73)
