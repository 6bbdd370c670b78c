/* peer: none (C++) */
// References to const at namespace scope (and a reference member of a namespace-scope
// aggregate) bound to a derived class rvalue: each binds to the base subobject of the derived
// temporary, which lives until the program's end (no copy of the base is made; a virtual call
// through the reference reaches the derived class) and is destroyed at the exit, after the
// objects built later and as the derived class.
#include "harness.h"

struct Counted {
  int c;
  Counted(int v) : c(v) {}
  Counted(const Counted& other) : c(other.c * 10 + 1) {}
};
struct Plain : Counted {
  int p;
  Plain(int v) : Counted(v), p(-v) {}
};
struct Front {
  char f[3];
};
struct Behind : Front, Counted {
  Behind(int v) : Counted(v) { f[0] = 'b'; }
};

struct Noisy {
  int n;
  Noisy(int v) : n(v) {}
  Noisy(const Noisy& other) : n(other.n * 10 + 1) {}
  ~Noisy() { printf("~N%d ", n); }
};
struct Loud : Noisy {
  int l;
  Loud(int v) : Noisy(v), l(v + 1) {}
  ~Loud() { printf("~L%d ", l); }
};

struct Shape {
  int s;
  Shape(int v) : s(v) {}
  virtual ~Shape() { printf("~S%d ", s); }
  virtual int Id() const { return 1; }
};
struct Square : Shape {
  Square(int v) : Shape(v) {}
  ~Square() { printf("~Q "); }
  int Id() const { return 4; }
};
struct Shared : virtual Counted {
  Shared(int v) : Counted(v) {}
};

// Built first, so destroyed last: it ends the line.
struct Ender {
  ~Ender() { printf("end\n"); }
} ender;

Plain make_plain(int v) { return Plain(v); }
Behind make_behind(int v) { return Behind(v); }
Loud make_loud(int v) { return Loud(v); }
Square make_square(int v) { return Square(v); }
Shared make_shared(int v) { return Shared(v); }

const Counted& plain = make_plain(3);
const Counted& behind = make_behind(7);
const Noisy& loud = make_loud(5);
const Shape& square = make_square(2);
const Counted& shared = make_shared(9);
// A reference member of a namespace-scope aggregate.
struct Held {
  const Noisy& noisy;
  int x;
};
Held held = {make_loud(6), 1};
Noisy after(8);

int main() {
  printf("P%d B%d L%d S%d,%d V%d H%d,%d\n", plain.c, behind.c, loud.n, square.s, square.Id(), shared.c, held.noisy.n,
         held.x);
  return 0;
}
