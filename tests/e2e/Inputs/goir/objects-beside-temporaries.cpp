// Objects built from a full expression whose other temporaries are destroyed after them: a
// destructor of a temporary that throws must destroy the object as well.
int built, destroyed;

struct Part {
  int v;
  Part() : v(1) { ++built; }
  ~Part();
  int get() const { return v; }
};
Part::~Part() {
  ++destroyed;
  if (v) throw v;
}

struct Whole {
  int v;
  Whole(int x) : v(x) { ++built; }
  Whole(int x, int y) : v(x + y) { ++built; }
  ~Whole() { ++destroyed; }
};

// The temporary the reference keeps, beside one other.
int kept() {
  const Whole& r = Whole(Part().get());
  return r.v;
}

// The temporary the reference keeps, beside two others.
int kept_beside_two() {
  const Whole& r = Whole(Part().get() + Part().get());
  return r.v;
}

// A declared object beside two temporaries.
int declared() {
  Whole w(Part().get(), Part().get());
  return w.v;
}

// A member beside two temporaries of its initializer.
struct Holder {
  Whole w;
  Holder() : w(Part().get(), Part().get()) {}
};
Holder holder;

// An aggregate whose reference members keep temporaries, beside other temporaries: the kept
// ones live on while the others are destroyed.
struct Pair {
  const Whole& first;
  int n;
  const Whole& second;
};
int aggregate() {
  Pair pair = {Whole(Part().get()), 0, Whole(Part().get())};
  return pair.first.v;
}
