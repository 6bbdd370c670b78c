// C++: a union member of class type (or an array of one) may not have a constructor, a destructor
// that is not trivial or a copy assignment that is not trivial (294; the member takes the error
// type). Plain classes, arrays of them and non-class members are accepted, also in the unions
// of anonymous members. Before, every such member was accepted silently.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct Destroyed { ~Destroyed(); };
struct Built { Built(); };
struct Assigned { Assigned& operator=(const Assigned&); };
struct Plain { int a; char b; };
struct Holder { Destroyed d; };

union Mixed {
  Destroyed destroyed;
  // CHECK: union-member-classes.cpp",[[@LINE-1]]  Error[Pe294]: a union member may not have class type "Destroyed": it has a constructor, a destructor or a copy assignment operator
  Built built[2];
  // CHECK: union-member-classes.cpp",[[@LINE-1]]  Error[Pe294]: a union member may not have class type "Built": it has a constructor, a destructor or a copy assignment operator
  Assigned assigned;
  // CHECK: union-member-classes.cpp",[[@LINE-1]]  Error[Pe294]: a union member may not have class type "Assigned": it has a constructor, a destructor or a copy assignment operator
  Holder holder;
  // CHECK: union-member-classes.cpp",[[@LINE-1]]  Error[Pe294]: a union member may not have class type "Holder": it has a constructor, a destructor or a copy assignment operator
  Plain plain;
  Plain plains[3];
  int word;
};

struct Register {
  union {
    Plain bits;
    unsigned char byte;
    Built clock;
    // CHECK: union-member-classes.cpp",[[@LINE-1]]  Error[Pe294]: a union member may not have class type "Built": it has a constructor, a destructor or a copy assignment operator
  };
};

int read(Mixed& m, Register& r) { return m.word + m.plain.a + r.byte; }
// CHECK: Errors: 5
