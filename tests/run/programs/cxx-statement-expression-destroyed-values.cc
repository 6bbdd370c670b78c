/* peer: none (C++) */
// GNU statement expressions whose value is a class object with a destructor, built by the
// call of the statement that yields it while a temporary of that statement is destroyed: the
// value outlives the temporary and is destroyed once, at the end of the full expression that
// uses it (passed by value, a member read, changed by a member function, an arm of a
// conditional taken or not, an if's condition, a returned value, a local's initializer). The
// same when the block destroys the temporary its reference is bound to.
#include "harness.h"

struct Note {
  int v;
  Note(int x) : v(x) { printf("+%d", v); }
  ~Note() { printf("-%d", v); }
};

struct Tally {
  int v;
  ~Tally() { printf("~T%d", v); }
  int bump() { return ++v; }
};

Tally tally(const Note& n) {
  printf("t");
  Tally t;
  t.v = n.v;
  return t;
}

int use(Tally t) {
  printf("u");
  return t.v;
}

int member_of_returned(int k) { return ({ tally(Note(k)); }).v * 10; }

int main() {
  int n = 0;
  printf(" %d\n", use(({ tally(Note(1)); })));
  printf(" %d\n", ({ tally(Note(2)); }).v);
  printf(" %d\n", ({ tally(Note(3)); }).bump());
  printf(" %d\n", n ? ({ tally(Note(4)); }).v : -1);
  n = 1;
  printf(" %d\n", n ? ({ tally(Note(5)); }).v : -1);
  if (({ tally(Note(6)); }).v == 6) printf(" y");
  printf("\n");
  n = member_of_returned(7);
  printf(" %d\n", n);
  printf(" %d\n", use(({
           const Note& r = Note(8);
           tally(r);
         })));
  printf(" %d\n", ({
           const Note& r = Note(9);
           tally(r);
         }).bump());
  printf("\n");
  int k = use(({ tally(Note(10)); }));
  printf(" %d\n", k);
  int m = ({ tally(Note(11)); }).bump();
  printf(" %d\n", m);
  return 0;
}
