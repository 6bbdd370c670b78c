// Conversions of class operands beyond the standard ones. An object of a derived class is taken
// as its base subobject: a pointer to it converts to a pointer to the base, an lvalue binds a
// reference to the base, a value is copied to a base parameter, and a base member (field or
// member function) is reached from it, also through "this". Overloads prefer the conversion to
// the more derived base. A base reached twice is ambiguous (286), a private base is not
// accessible outside its class (269). A converting constructor makes a temporary of its class
// from another value, for a parameter of the class or a reference to const, and ranks below
// every standard conversion; several constructors taking the value equally well are 416. The
// first line's error keeps the unit in the front end (routines are lowered as they end only
// while a unit has no errors).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int stop; void stop(int);
// CHECK: class-conversions.cpp",[[# @LINE - 1]]  Error[Pe147]

struct Base {
  int b;
  void touch();
  int get() const;
};
struct Other {
  int o;
};
struct Derived : Base, Other {
  int d;
  int sum() { return b + o + get(); }
};
struct Leaf : Derived {};
struct Twice : Base {};
struct Diamond : Derived, Twice {};
class Hidden : private Base {
public:
  Base *self() { return this; }
};

void by_pointer(Base *);
void by_other(const Other *);
void by_reference(Base &);
void by_const_reference(const Base &);
void by_value(Base);
char pick(Base &);
long pick(Derived &);

void derived_to_base(Derived &derived, Leaf *leaf, Diamond &diamond, Hidden &hidden, const Derived &fixed) {
  by_pointer(&derived);
  by_pointer(leaf);
  by_other(leaf);
  by_reference(derived);
  by_const_reference(*leaf);
  by_value(derived);
  Other *other = leaf;
  Base &base = *leaf;
  base.b = leaf->o + derived.b + fixed.get();
  leaf->touch();
  int *chosen = pick(*leaf);
  // CHECK: class-conversions.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  by_reference(fixed);
  // CHECK: class-conversions.cpp",[[# @LINE - 1]]  Error[Pe433]: qualifiers dropped in binding reference of type "Base &" to initializer of type "Base const"
  by_pointer(&diamond);
  // CHECK: class-conversions.cpp",[[# @LINE - 1]]  Error[Pe286]: base class "Base" is ambiguous
  by_pointer(&hidden);
  // CHECK: class-conversions.cpp",[[# @LINE - 1]]  Error[Pe269]: conversion to inaccessible base class "Base" is not allowed
}

struct Flags {
  Flags(int bits);
  int bits;
};
struct Amount {
  Amount(char);
  Amount(long);
};

void set(const Flags &);
void put(Flags);
void keep(Flags &);
char mode(Flags);
long mode(double);
void take(Amount);

void converting_constructors(int bits) {
  set(bits);
  put(3);
  int *standard_first = mode(1);
  // CHECK: class-conversions.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  keep(bits);
  // CHECK: class-conversions.cpp",[[# @LINE - 1]]  Error[Pe434]: a reference to non-const cannot be bound to a value of type "int" when "Flags" is needed
  take(bits);
  // CHECK: class-conversions.cpp",[[# @LINE - 1]]  Error[Pe416]: more than one constructor applies to convert from "int" to "Amount":
}
