// A friend declaration befriends a function or a class. A data declarator is no friend: one that
// names a member the class has from a base (also through a using-declaration) says so, any other
// is an invalid friend. `typename` may not introduce a friend class, in a template or outside.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct Base { int count; static int total; };

struct Outer {
  int level;
  struct Inner : Base {
    int own;
    friend int count;
    // CHECK: friend-declarations.cpp",[[@LINE-1]]  Error[Pe298]: inherited member is not allowed
    friend int total;
    // CHECK: friend-declarations.cpp",[[@LINE-1]]  Error[Pe298]: inherited member is not allowed
    friend int own;
    // CHECK: friend-declarations.cpp",[[@LINE-1]]  Error[Pe277]: invalid friend declaration
    friend int level;
    // CHECK: friend-declarations.cpp",[[@LINE-1]]  Error[Pe277]: invalid friend declaration
    friend int unknown;
    // CHECK: friend-declarations.cpp",[[@LINE-1]]  Error[Pe277]: invalid friend declaration
  };
};

struct Used : Base {
  using Base::count;
  friend int count;
  // CHECK: friend-declarations.cpp",[[@LINE-1]]  Error[Pe298]: inherited member is not allowed
};

struct Names { struct Kind {}; };

struct Plain {
  friend class Names::Kind;
  friend typename Names::Kind;
  // CHECK: friend-declarations.cpp",[[@LINE-1]]  Error[Pe1011]: "typename" is not allowed in a friend class declaration
};

template <class T> struct Holder {
  friend typename T::Kind;
  // CHECK: friend-declarations.cpp",[[@LINE-1]]  Error[Pe1011]: "typename" is not allowed in a friend class declaration
};
Holder<Names> held;
