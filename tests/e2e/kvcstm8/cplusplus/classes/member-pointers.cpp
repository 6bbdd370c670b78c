// Pointers to members: "C::*" declarators, plain and inside parentheses (member functions,
// const ones, typedefs, in a block where the statement could be an expression), "&C::m" and
// "&C::f", ".*" and "->*" on objects, pointers and derived objects, and the errors of each
// step.
// The lowering check shows the representation: a data member's offset (-1 for null), the
// structure of a member function's address (or its table offset) and twice the adjustment of
// `this` plus 1 for a virtual one, and the calls through both.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" --implicit-check-not=Pe1308 %s
// RUN: goirc --no_wrap_diagnostics --c++ -DLOWERING %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered %s
// The errors come first: a unit with errors is not lowered.

struct B { int b; };
struct C : B {
  int a;
  int& r;
  int bits : 3;
  void f();
  int g() const;
  void h();
};
struct Other { int o; };
enum E { e0 };

int C::* data = &C::a;
int B::* inherited = &C::b;
const int C::* const fixed = &C::a;
void (C::*member)() = &C::f;
int (C::*reader)() const = &C::g;
typedef void (C::*Action)();
Action actions[2] = {&C::f, &C::h};
// Data member pointers among other elements: each element keeps its place in the list.
int C::* fields[3] = {&C::a, &C::b, 0};
struct Slot { int C::* field; int count; };
Slot slot = {&C::a, 7};
// A member of class type is no temporary: its address takes no warning.
struct Wrapper { int pad; Slot inner; };
Slot Wrapper::* inner_of = &Wrapper::inner;

#ifndef LOWERING
int& C::* to_reference;
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe558]: pointer to member of type "int &" is not allowed
void C::* to_void;
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe558]: pointer to member of type "void" is not allowed
int E::* of_enum;
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe1764]: "E" is not a class type
int C::* of_reference = &C::r;
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe558]: pointer to member of type "int &" is not allowed
int C::* of_bit_field = &C::bits;
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe139]: taking the address of a bit field is not allowed

int misuse(C c, Other o, int i) {
  int x = o.*data;
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe521]: pointer-to-member selection class types are incompatible ("Other" and "C")
  x += i.*data;
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe153]: expression must have class type
  x += (&i)->*data;
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe131]: expression must have pointer-to-class type
  x += i->*data;
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe044]: expression must have pointer type
  x += c.*i;
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe380]: expression must have pointer-to-member type
  switch (x) { case c.*data: break; }
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe060]: this operator is not allowed in an integral constant expression
  B base;
  x += base.*data;
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe521]: pointer-to-member selection class types are incompatible ("B" and "C")
  return x;
}

bool compare(int (C::*f)()) {
  return data == f;
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe042]: operand types are incompatible ("int C::*" and "__huge_func int (C::*)()")
}
bool order() { return data < data; }
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe849]: expression must have arithmetic, enum, or pointer type
int Other::* foreign;
bool unrelated() { return data == foreign; }
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe042]: operand types are incompatible ("int C::*" and "int Other::*")

class Guarded { protected: int hidden; };
class Heir : public Guarded {
  void own() {
    int Heir::* mine = &Heir::hidden;
    int Guarded::* theirs = &Guarded::hidden;
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe410]: protected member "Guarded::hidden" (declared at line [[# @LINE - 5]]) is not accessible through a "Guarded" pointer or object
    (void)mine;
    (void)theirs;
  }
};

void C::f() {
  void (C::*unqualified)() = &h;
// CHECK: member-pointers.cpp",[[# @LINE - 1]]  Error[Pe504]: nonstandard form for taking the address of a member function
  (void)unqualified;
}
#endif

int use(C c, C* pc, const C* cpc) {
  int sum = c.*data + pc->*data + c.*inherited + cpc->*fixed;
  (c.*member)();
  (pc->*actions[1])();
  sum += (cpc->*reader)();
  return sum;
}

void C::h() {
  void (C::*self)() = &C::h;
  (this->*self)();
}

struct Shape { int tag; virtual int area(); virtual int perimeter(); int plain(); };
struct Pad { char pad[3]; };
struct Square : Pad, Shape { int side; };
int (Shape::*measure)() = &Shape::area;
int (Shape::*around)() = &Shape::perimeter;
int Square::* side_of = &Square::side;
int Square::* tag_of = &Shape::tag;
struct Packet { char kind; union { int word; char bytes[2]; }; int tail; };
int Packet::* word_of = &Packet::word;
int (Shape::*no_function)() = 0;
int Shape::* no_member = 0;
int through(Shape* s, int (Shape::*f)()) { return (s->*f)(); }
bool same(int (Shape::*f)()) { return f == measure; }
Action chosen(bool run) { return run ? &C::f : 0; }
int named_in_parentheses(C* c) { return (c->g)(); }
struct Handle { int operator->*(int key); };
int overloaded(Handle h) { return h->*3; }
const int C::* reading;
void qualify() { reading = data; }
int truth() {
  no_function = 0;
  no_member = 0;
  return (no_function ? 1 : 0) + (no_member ? 2 : 0);
}

// LOWERED:      data data
// LOWERED-NEXT:   int short 2
// LOWERED:      data inherited
// LOWERED-NEXT:   int short 0
// LOWERED:      data member
// LOWERED-NEXT:   addr {{.*}} C::_ZN1C1fEv(C *const)+0
// LOWERED-NEXT:   int short 0
// LOWERED:      data reader
// LOWERED-NEXT:   addr {{.*}} C::_ZNK1C1gEv(C const *const) const+0
// LOWERED:      data actions
// LOWERED-NEXT:   addr {{.*}} C::_ZN1C1fEv(C *const)+0
// LOWERED-NEXT:   int short 0
// LOWERED-NEXT:   addr {{.*}} C::_ZN1C1hEv(C *const)+0
// LOWERED-NEXT:   int short 0
// LOWERED:      data fields
// LOWERED-NEXT:   int short 2
// LOWERED-NEXT:   int short 0
// LOWERED-NEXT:   int short -1
// LOWERED:      data slot
// LOWERED-NEXT:   int short 2
// LOWERED-NEXT:   int int 7
// LOWERED:      data inner_of
// LOWERED-NEXT:   int short 2
// A virtual function: table offset 0 (its slot), "d" 1; the members of a base in a derived
// class move by the base's offset; the null ones are all zero and -1.
// LOWERED:      data measure
// LOWERED-NEXT:   int short 0
// LOWERED-NEXT:   zeros 1
// LOWERED-NEXT:   int short 1
// The next slot is one table entry (a function's three-byte address) further.
// LOWERED:      data around
// LOWERED-NEXT:   int short 3
// LOWERED-NEXT:   zeros 1
// LOWERED-NEXT:   int short 1
// LOWERED:      data side_of
// LOWERED-NEXT:   int short 7
// LOWERED:      data tag_of
// LOWERED-NEXT:   int short 2
// A member of an anonymous union is a member of the enclosing class, at the union's offset.
// LOWERED:      data word_of
// LOWERED-NEXT:   int short 1
// LOWERED:      data no_function
// LOWERED-NEXT:   zeros 5
// LOWERED:      data no_member
// LOWERED-NEXT:   int short -1
// ".*" on an object: its address as bytes plus the offset, read as the member's type.
// LOWERED:      function _Z3use1CPS_PKS_(C, C *, C const *)
// LOWERED:      (load int var=v1 (conv int * flag=1 (addradd char * (conv char * flag=1 (varaddr C * v1)) (load short var=v4
// The call: `this` moved by half of "d", then the function called with it.
// LOWERED:      (store __mptr var=[[HELD:v[0-9]+]] {{.*}}(load __mptr var=v10
// LOWERED-SAME: (shr short (load short var=[[HELD]] off=3
// LOWERED-SAME: (fcall void {{.*}}(conv __huge_func void (*)(C *const) flag=1 (load __huge_func void (*)() var=[[HELD]] off=0
// LOWERED:      function C::_ZN1C1hEv(C *const)
// A class with virtual functions: the low bit of "d" chooses the table's entry at "voff".
// LOWERED:      function _Z7throughP5ShapeMS_FivE(Shape *, __mptr)
// LOWERED:      (qmark __huge_func void (*)() (eq bool (and short (load short var=[[PMF:v[0-9]+]] off=3
// LOWERED-SAME: (alt __huge_func void (*)() (load __huge_func void (*)() var=[[PMF]] off=0
// LOWERED-SAME: (load __huge_func void (*)() (conv __huge_func void (*const *)() flag=1 (addradd char const *
// Equal: the same function and adjustment, or both null whatever their adjustments.
// LOWERED:      function _Z4sameM5ShapeFivE(__mptr)
// LOWERED:      (land bool (eq bool (load __huge_func void (*)() var=[[A:v[0-9]+]] off=0 (addradd __huge_func void (**)() (addradd __mptr_f * (varaddr __mptr * [[A]]) (const short 0)) (const short 0))) (load __huge_func void (*)() var=[[B:v[0-9]+]] off=0
// LOWERED-SAME: (lor bool (eq bool (load short var=[[A]] off=3 (addradd short * (varaddr __mptr * [[A]]) (const short 3))) (load short var=[[B]] off=3
// LOWERED-SAME: (land bool (eq bool (load __huge_func void (*)() var=[[A]] off=0 (addradd __huge_func void (**)() (addradd __mptr_f * (varaddr __mptr * [[A]]) (const short 0)) (const short 0))) (const __huge_func void (*)() 0))
// LOWERED-SAME: (eq bool (and short (or short (load short var=[[A]] off=3 (addradd short * (varaddr __mptr * [[A]]) (const short 3))) (load short var=[[B]] off=3 (addradd short * (varaddr __mptr * [[B]]) (const short 3)))) (const int 1)) (const int 0))
// The alternatives of a conditional meet in the pointer-to-member type, 0 as its null value.
// LOWERED:      function _Z6chosenb(bool)
// LOWERED:      return (qmark Action
// A member function bound inside parentheses is still called with its object.
// LOWERED:      function _Z20named_in_parenthesesP1C(C *)
// LOWERED:      return (fcall int {{.*}} C::_ZNK1C1gEv(C const *const) const) (arg C * (argend void) (load C * var=v1
// A class's own "->*" is called.
// LOWERED:      function _Z10overloaded6Handle(Handle)
// LOWERED:      return (fcall int {{.*}}Handle::_ZN6HandlepmEi(Handle *const, int))
// Adding qualifiers to the member type keeps the value.
// LOWERED:      function _Z7qualifyv()
// LOWERED:      expr (store short var={{v[0-9]+}} off=0 (varaddr short * {{v[0-9]+}}) (load short var=
// A null pointer to member function is assigned from the all-zero structure; the truth of one
// is a function or the virtual mark, of a data member pointer an offset other than -1.
// LOWERED:      function _Z5truthv()
// LOWERED:      (store __mptr var={{v[0-9]+}}
// LOWERED:      (store short var={{v[0-9]+}} off=0 {{.*}}(const short -1))
// LOWERED:      (lor bool (ne bool (load __huge_func void (*)() {{.*}}(const __huge_func void (*)() 0)) (ne bool (and short
// LOWERED:      (ne bool (load short {{.*}}(const short -1))
// LOWERED:      Errors: none
