/* peer: none (C++) */
// A GNU statement expression in a member initializer that returns from the constructor, or
// jumps to a label of its body: the members built before it stay built (the destructor ends
// them later), and a temporary of the initializer's full expression built before the exit is
// destroyed on the way out.
#include "harness.h"

struct Note {
  int v;
  Note(int x) : v(x) { printf("+%d", v); }
  ~Note() { printf("-%d", v); }
};

int peek(const Note& n) { return n.v; }

struct Early {
  Note first;
  int x;
  Early(int n) : first(1), x((peek(Note(5)), ({
                               if (n) return;
                               peek(Note(6));
                             }))) {
    printf("b%d", x);
  }
  ~Early() { printf("~"); }
};

struct Base {
  Note part;
  Base() : part(2) {}
};

struct Derived : Base {
  int y;
  Derived(int n) : y(({
                     if (n > 1) return;
                     n + 7;
                   })) {
    printf("d%d", y);
  }
};

struct Jump {
  Note a;
  int x;
  Jump(int n) : a(3), x((peek(Note(4)), ({
                          if (n) goto out;
                          1;
                        }))) {
    printf("j");
  out:
    printf("o");
  }
};

int main() {
  {
    Early built(0);
    printf("|");
  }
  printf("\n");
  {
    Early left(1);
    printf("|");
  }
  printf("\n");
  {
    Derived whole(1);
    printf("|");
  }
  printf("\n");
  {
    Derived part(2);
    printf("|");
  }
  printf("\n");
  {
    Jump through(0);
    Jump past(1);
  }
  printf("\n");
  return 0;
}
