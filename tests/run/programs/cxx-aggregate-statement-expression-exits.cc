/* peer: none (C++) */
// A GNU statement expression that may return from inside an aggregate's initializer whose
// members' initializers build temporaries: taken, the return destroys those built by then, the
// newest first, in the member that returns and in the members before it, and none of the later
// ones; not taken, they all die at the end of the initializer.
#include "harness.h"

struct Note {
  int v;
  Note(int x) : v(x) { printf("+%d", v); }
  ~Note() { printf("-%d", v); }
};

int peek(const Note& n) { return n.v; }

struct Two {
  int a;
  int b;
};

int in_later_member(int n) {
  Two t = {peek(Note(1)), ({
             if (n) return 0;
             2;
           })};
  printf("t%d", t.a + t.b);
  return t.b;
}

int in_first_member(int n) {
  Two t = {(peek(Note(3)), ({
              if (n) return 0;
              4;
            })),
           peek(Note(5))};
  printf("t%d", t.a + t.b);
  return t.b;
}

int after_own_temporary(int n) {
  Two t = {peek(Note(6)), (peek(Note(7)), ({
                             if (n) return 0;
                             8;
                           }))};
  printf("t%d", t.a + t.b);
  return t.b;
}

int main() {
  printf(" %d", in_later_member(0));
  printf(" %d\n", in_later_member(1));
  printf(" %d", in_first_member(0));
  printf(" %d\n", in_first_member(1));
  printf(" %d", after_own_temporary(0));
  printf(" %d\n", after_own_temporary(1));
  return 0;
}
