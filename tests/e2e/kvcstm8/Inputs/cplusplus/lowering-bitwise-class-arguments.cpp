// Objects passed by value to classes that copy bitwise but have destructors.
struct D {
  int v;
  ~D();
};
struct E : D {
  int w;
};
struct H {
  D d;
  int k;
};
void take(D);
void both(D, D);
void hold(H);
struct S {
  void put(D);
};
void pass(D& d, const D& cd, E& e, H& h, S& s) {
  take(d);
  take(cd);
  take(e);
  both(d, d);
  hold(h);
  s.put(d);
}
