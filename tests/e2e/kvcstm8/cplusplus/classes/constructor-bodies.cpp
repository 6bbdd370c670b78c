// Constructor bodies begin with their mem-initializer lists: data members initialized by a value
// or by "()" in declaration order (remark 1719 once for a list out of that order), a name that is
// no member (292), a member initialized twice (359), two members of a union (827), and const
// members nothing initializes (366 with a note per member). A destructor of such a class
// destroys nothing. The first line's error keeps the unit in the front end to its end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ --remarks %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int bad(void) const;
// CHECK: constructor-bodies.cpp",9  Error[Pe1670]: a type qualifier is not allowed on a nonmember function
class C {
public:
  C(int a) : v(a), w(), k(1) { }
  C() : w(2), v(1), nope(3), k(2) { }
// CHECK: constructor-bodies.cpp",14  Remark[Pe1719]: the initialization of member "C::v" will be done before that of member "C::w"
// CHECK: constructor-bodies.cpp",14  Error[Pe292]: "nope" is not a nonstatic data member or base class of class "C"
  C(long a) : v(1), v(2), k(3) { }
// CHECK: constructor-bodies.cpp",17  Error[Pe359]: member "C::v" has already been initialized
  C(char c) : k() { }
  C(short s) { }
// CHECK: constructor-bodies.cpp",20  Error[Pe366]: "C::C(short)" provides no initializer for:
// CHECK-NEXT: const member "C::k"
  ~C() { }
  int v;
  int w;
  const int k;
};
union U { U() : a(1), b(2) { } int a; long b; };
// CHECK: constructor-bodies.cpp",28  Error[Pe827]: only one member of a union may be specified in a constructor initializer list
// An array member takes no value, also one of a class with constructors; "()" builds each
// element.
struct Cell { Cell() : n(0) { } Cell(int v) : n(v) { } int n; };
struct Row {
  Row(const Row& other) : cells(other.cells) { }
  // CHECK: constructor-bodies.cpp",[[@LINE-1]]  Error[Pe144]: a value of type "Cell const *" cannot be used to initialize an entity of type "Cell [3]"
  Row(int v) : cells(v) { }
  // CHECK: constructor-bodies.cpp",[[@LINE-1]]  Error[Pe144]: a value of type "int" cannot be used to initialize an entity of type "Cell [3]"
  Row() : cells() { }
  Cell cells[3];
};
