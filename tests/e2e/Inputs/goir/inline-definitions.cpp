// C++ routines every unit that uses them defines again: inline routines (one used before its
// definition), members defined in their classes and members the class declares itself.
inline int later();
int early() { return later(); }
inline int later() { return 1; }

struct Pair {
  int a, b;
  int sum() const { return a + b; }
};

int copy_sum(const Pair& p) {
  Pair q = p;
  return q.sum();
}

struct Holder {
  ~Holder();
};
struct Outer {
  Holder held;
};
void scope() { Outer outer; }
