// Namespace-scope objects copied from class temporaries: the temporaries belong to the
// static-initialization routine that builds the objects, and end with the initializations
// they serve, as those of a local static's initializer end inside its guard.
struct Gain {
  Gain(int g) : g(g) { }
  int g;
};
Gain gain = Gain(3);
Gain gains[2] = { Gain(1), 2 };
int total() { return gain.g + gains[0].g + gains[1].g; }

struct Held {
  int n;
  Held(int v) : n(v) { }
  ~Held();
  int get() const { return n; }
};
int first = Held(7).get();
Held built = Held(8);
int once(int a) {
  static int kept = Held(2).get() + (a && Held(a).get());
  return kept;
}
const Held& bound = Held(9);
int held_once() {
  static const Held& kept = Held(10);
  return kept.get();
}
#ifdef FOR_INIT
int counted(int a) {
  int n = 0;
  for (static int limit = Held(a).get(); n < limit; ++n) {
  }
  return n;
}
#endif
