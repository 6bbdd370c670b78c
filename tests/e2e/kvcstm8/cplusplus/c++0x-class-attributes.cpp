// C++0x attributes of classes and their members: `override` on a member that overrides nothing is
// 1455, `hiding` outside a class definition 1848, a `final` class as a base 1904, an override of a
// `final` routine 1850, and `final` and `base_check` mark what they are written on; a class and
// members that use them correctly draw nothing. They stopped as unbuilt.
// RUN: not kvcstm8 --NCG --c++0x --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct Base {
  virtual int read();
  virtual void write [[final]] (int);
  int plain();
};

struct [[base_check]] Derived : Base {
  int read [[override]] ();
  virtual int fresh [[override]] ();
  // CHECK: class-attributes.cpp",[[@LINE-1]]  Error[Pe1455]: member function declared with "override" does not override a base class member
  int plain [[hiding]] ();
};

struct [[final]] Leaf { int value; };

int hidden [[hiding]];
// CHECK: class-attributes.cpp",[[@LINE-1]]  Error[Pe1848]: attribute "hiding" must appear in a class definition

struct Rewriter : Base { void write(int); };
// CHECK: class-attributes.cpp",[[@LINE-1]]  Error[Pe1850]: function "Base::write" is final and may not be overridden

struct FromLeaf : Leaf { int more; };
// CHECK: class-attributes.cpp",[[@LINE-1]]  Error[Pe1904]: a final class may not be a base class

int use(Derived& d, Leaf& leaf) { return d.read() + d.plain() + leaf.value; }
// CHECK: Errors: 4
