/* peer: none (C++) */
// A reference bound to a temporary whose full expression holds a GNU statement expression that
// may return: taken, the return destroys only the temporaries built before it (the bound one not
// yet, when the exit is in its own construction); not taken, the bound temporary lives on to the
// end of the reference's block. The same for an aggregate's reference member, with the exit in
// the bound temporary's construction.
#include "harness.h"

struct Note {
  int v;
  Note(int x) : v(x) { printf("+%d", v); }
  ~Note() { printf("-%d", v); }
};

int peek(const Note& n) { return n.v; }

int inside(int n) {
  const Note& r = Note(({
    if (n) return 0;
    1;
  }));
  printf("r%d", r.v);
  return r.v;
}

int after(int n) {
  const Note& r = Note((peek(Note(7)), ({
                         if (n) return 0;
                         2;
                       })));
  printf("r%d", r.v);
  return r.v;
}

int before(int n) {
  const Note& r = (peek(Note(8)), ({
                     if (n) return 0;
                     0;
                   }),
                   Note(3));
  printf("r%d", r.v);
  return r.v;
}

struct Held {
  const Note& note;
  int k;
};

int member(int n) {
  Held h = {Note(({
              if (n) return 0;
              4;
            })),
            5};
  printf("h%d", h.note.v + h.k);
  return h.k;
}

int main() {
  printf(" %d", inside(0));
  printf(" %d\n", inside(1));
  printf(" %d", after(0));
  printf(" %d\n", after(1));
  printf(" %d", before(0));
  printf(" %d\n", before(1));
  printf(" %d", member(0));
  printf(" %d\n", member(1));
  return 0;
}
