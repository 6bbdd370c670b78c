// A class marked base_check says what it does to its bases' members: an overrider without
// `override` is 1892, overriding only some of a base's overloads is 611 as an error (a warning
// elsewhere), hiding a base member without `hiding` is 1895, `hiding` on a member that hides
// nothing 1893, and on one whose base member a using-declaration keeps visible 1894. A class
// without the attribute is not checked; one that says it all draws nothing.
// RUN: not kvcstm8 --NCG --c++0x --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct Base {
  virtual int read();
  virtual void put(int);
  virtual void put(long);
  int plain();
  int shown();
  int count;
  int level;
};

struct [[base_check]] Checked : Base {
  int read();
  // CHECK: hiding-attributes.cpp",[[@LINE-1]]  Error[Pe1892]: function "Checked::read" overrides a virtual function but is not declared with the override attribute
  void put [[override]] (int);
  // CHECK: hiding-attributes.cpp",[[@LINE-1]]  Error[Pe611]: function "Checked::put" overrides only part of the overloaded virtual functions named like function "Base::put"
  int plain();
  // CHECK: hiding-attributes.cpp",[[@LINE-1]]  Error[Pe1895]: function "Checked::plain" hides function "Base::plain" (declared at line 13), but is not declared to hide
  int fresh [[hiding]] ();
  // CHECK: hiding-attributes.cpp",[[@LINE-1]]  Error[Pe1893]: function "Checked::fresh" is declared to hide, but hides no member of a base class
  using Base::shown;
  int shown [[hiding]] (int);
  // CHECK: hiding-attributes.cpp",[[@LINE-1]]  Error[Pe1894]: function "Checked::shown" is declared to hide, but the member it hides is named by the using-declaration at line 28
  int count;
  // CHECK: hiding-attributes.cpp",[[@LINE-1]]  Error[Pe1895]: member "Checked::count" hides member "Base::count" (declared at line 15), but is not declared to hide
  int level [[hiding]];
};

struct Unchecked : Base {
  int read();
  int plain();
  int count;
  void put(int);
  // CHECK: hiding-attributes.cpp",[[@LINE-1]]  Warning[Pe611]: function "Unchecked::put" overrides only part of the overloaded virtual functions named like function "Base::put"
  int fresh [[hiding]] ();
};

struct [[base_check]] Quiet : Base {
  int read [[override]] ();
  void put [[override]] (int);
  void put [[override]] (long);
  ~Quiet();
  int plain [[hiding]] ();
  using Base::shown;
  int shown(int);
  int newer();
};

// CHECK: Errors: 6
