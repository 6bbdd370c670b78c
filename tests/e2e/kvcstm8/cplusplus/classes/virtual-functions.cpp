// Virtual functions and abstract classes: what may be virtual, what an overrider may return,
// the table pointer in the layout, and which classes stay abstract. Sizes are checked by arrays
// whose bound is -1 when they are wrong; the error at the end stops the run before the lowering.
// (No function is defined: a defined member of a polymorphic class is lowered at once.)
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct Shape {
  virtual ~Shape();
  virtual int area() const = 0;
  virtual int sides() const = 0;
  char tag;
};
struct Half : public Shape {
  int area() const;
};
struct Square : public Half {
  int sides() const;
};
struct Plain {
  char tag;
};

// The table pointer (two bytes) comes first in a polymorphic class; a derived class shares its
// primary base's pointer, which goes first whatever the order of the base clause, and a class
// whose first base has none gets its own ahead of that base.
struct Ordered : public Plain {
  virtual void f();
};
struct Reordered : public Plain, public Shape {
  char more;
};
char shape_size[sizeof(Shape) == 3 ? 1 : -1];
char square_size[sizeof(Square) == 3 ? 1 : -1];
char ordered_size[sizeof(Ordered) == 3 ? 1 : -1];
char reordered_size[sizeof(Reordered) == 5 ? 1 : -1];

// An object of a class with a pure function and no overrider.
struct Holder {
  Half half;
  // CHECK: virtual-functions.cpp",[[@LINE-1]]  Error[Pe322]: object of abstract class type "Half" is not allowed:
  // CHECK-NEXT: pure virtual function "Shape::sides" has no overrider
  Square square;
};
// Variables of it: each definition draws 322 (a local one too), a declaration does not.
Half global_half;
// CHECK: virtual-functions.cpp",[[@LINE-1]]  Error[Pe322]: object of abstract class type "Half" is not allowed:
// CHECK-NEXT: pure virtual function "Shape::sides" has no overrider
extern Half declared_half;
int local_halves() {
  static Half kept;
  // CHECK: virtual-functions.cpp",[[@LINE-1]]  Error[Pe322]: object of abstract class type "Half" is not allowed:
  Half local;
  // CHECK: virtual-functions.cpp",[[@LINE-1]]  Error[Pe322]: object of abstract class type "Half" is not allowed:
  return kept.area() + local.area();
}

struct Base {
  virtual int value();
  virtual Base* clone();
  virtual void take(int);
  virtual void take(char);
};
struct PrivateBase {};
struct Hidden : private PrivateBase {};
struct Derived : public Base {
  char value();
  // CHECK: virtual-functions.cpp",[[@LINE-1]]  Error[Pe317]: return type is neither identical to nor covariant with "int", the return type of the overridden virtual function
  Derived* clone();
  void take(int);
  // CHECK: virtual-functions.cpp",[[@LINE-1]]  Warning[Pe611]: function "Derived::take" overrides only part of the overloaded virtual functions named like function "Base::take"
};
struct Unrelated : public Base {
  Hidden* clone();
  // CHECK: virtual-functions.cpp",[[@LINE-1]]  Error[Pe317]: return type is neither identical to nor covariant with "Base *", the return type of the overridden virtual function
  void take(long);
  // CHECK: virtual-functions.cpp",[[@LINE-1]]  Warning[Pe997]: function "Unrelated::take" hides the inherited virtual function {{.*}}"Base::take"
};
// A using-declaration keeps the base's functions of the name visible: nothing is hidden.
struct Widened : public Base {
  using Base::take;
  void take(int);
};
struct Added : public Base {
  using Base::take;
  void take(long);
};

struct Misplaced {
  virtual static void s();
  // CHECK: virtual-functions.cpp",[[@LINE-1]]  Error[Pe314]: a static member function may not be virtual
  virtual Misplaced();
  // CHECK: virtual-functions.cpp",[[@LINE-1]]  Error[Pe377]: "virtual" is not allowed on a friend declaration
  void plain() = 0;
  // CHECK: virtual-functions.cpp",[[@LINE-1]]  Error[Pe319]: a pure specifier is allowed only on a virtual function
  virtual void one() = 1;
  // CHECK: virtual-functions.cpp",[[@LINE-1]]  Error[Pe320]: pure specifier must be "= 0"
  virtual void defined() = 0 {}
  // CHECK: virtual-functions.cpp",[[@LINE-1]]  Error[Pe2019]: a pure virtual function may not be defined in its class
};

// A virtual function that can be defined nowhere but in its class.
struct {
  virtual void unnamed();
  // CHECK: virtual-functions.cpp",[[@LINE-1]]  Error[Pe782]: a virtual function of an unnamed class must be defined in the class
} unnamed_object;
int local_classes() {
  struct Local {
    virtual void undefined();
    // CHECK: virtual-functions.cpp",[[@LINE-1]]  Error[Pe329]: local class member {{.*}}undefined" requires a definition
    virtual void pure() = 0;
  };
  return sizeof(Local);
}

int stop = undeclared;
// CHECK: virtual-functions.cpp",[[@LINE-1]]  Error[Pe020]: identifier "undeclared" is undefined
