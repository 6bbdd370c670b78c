// One unit with a construction and destruction of each kind: file-scope and local statics of
// classes and of arrays of classes, a class with a virtual base built through two levels, arrays
// made by new[] with and without a cookie, a delete through a virtual destructor, and an
// aggregate and an array whose construction can throw half way.

void work(int);

struct Part {
  Part();
  Part(int);
  ~Part();
};
struct Plain {
  Plain();
  int n;
};

struct Root {
  Root();
  virtual ~Root();
};
struct Middle : virtual Root {
  Part part;
  Middle();
  ~Middle();
};
struct Leaf : Middle {
  Part own;
  Leaf();
};
Leaf::Leaf() : own(7) {}

Part global(1);
Part table[3];

Part& one() {
  static Part kept(2);
  return kept;
}

Part* row() {
  static Part kept_row[2];
  return kept_row;
}

Part* parts(int n) { return new Part[n]; }
Plain* plains(int n) { return new Plain[n]; }

void drop(Root* r) { delete r; }

struct Trio {
  Part a, b, c;
};

void build(int n) {
  Trio trio = {Part(n), Part(n + 1), Part(n + 2)};
  Part local[2];
  work(n);
}
