// A reference to const bound to a value of a class that copies bitwise and has a destructor,
// where the value is no temporary of its own: the reference is bound to a copy, which lives as
// long as the reference; the temporaries the value was made from end with the full expression.
struct D {
  int v;
  ~D();
};
struct P {
  D d;
};
D make();
P makeP();
void take(const D&);
int use(int);

int chosen(bool c, D& a) {
  const D& r = c ? a : make();
  return use(r.v);
}
int member() {
  const D& r = makeP().d;
  return use(r.v);
}
int copied(D& a) {
  const D& r = D(a);
  return use(r.v);
}
void argument(bool c, D& a) { take(c ? a : make()); }
int kept(bool c, D& a) {
  static const D& s = c ? a : make();
  return s.v;
}

// A class whose copy runs code: a member of a returned object is bound where it is, and the
// reference keeps the whole returned object.
struct C {
  C();
  C(const C&);
  ~C();
  int v;
};
struct H {
  int k;
  C c;
};
H makeH();
void takeC(const C&);

int subobject() {
  const C& r = makeH().c;
  return use(r.v);
}
void subobjectArgument() {
  takeC(makeH().c);
  use(2);
}

// The same without a destructor: the returned object gets a temporary to be built in.
struct K {
  K();
  K(const K&);
  int v;
};
struct L {
  K k;
};
L makeL();

int plainSubobject() {
  const K& r = makeL().k;
  return use(r.v);
}
