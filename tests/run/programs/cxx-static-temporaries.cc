/* peer: none (C++) */
// Temporaries with destructors in the initializers of objects with static storage: each is
// destroyed at the end of its own initializer, before the next global is built, while the
// global keeps the value it was given; one bound to a reference lives until the exit. The
// same for a class template instance returned by a call that no earlier use defined, in a
// global's and in a function-local static's initializer and in a discarded call, and for one
// returned by a function defined before any use of it.
#include "harness.h"

class Noisy {
public:
  Noisy(char name, const char* after = " ") : name_(name), after_(after) { printf("+%c ", name_); }
  Noisy(const Noisy& other) : name_(other.name_), after_(other.after_) { printf("=%c ", name_); }
  ~Noisy() { printf("-%c%s", name_, after_); }
  char Name() const { return name_; }

private:
  char name_;
  const char* after_;
};

template <class T>
struct Box {
  T value;
  Box(T v) : value(v) { printf("+%d ", int(value)); }
  ~Box() { printf("-%d ", int(value)); }
  T Get() const { return value; }
};

// Defined before any other use of its instance.
Box<long> Wide(long v) { return Box<long>(v); }

Box<int> Make(int v);

int Twice(const Noisy& n) { return 2 * n.Name(); }

struct Holder {
  Holder(const Noisy& n) : name(n.Name()) { printf("h%c ", name); }
  char name;
};

int doubled = Twice(Noisy('a'));
Holder held(Noisy('b'));
// The last to go ends the line.
const Noisy& bound = Noisy('c', "\n");
int boxed = Make(4).Get() + 1;

int Local() {
  static int once = Make(7).Get() * 2;
  return once;
}

Box<int> Make(int v) { return Box<int>(v); }

int main(void) {
  printf("\nmain %d %c %c %d\n", doubled, held.name, bound.Name(), boxed);
  Make(9);
  printf("%d ", int(Wide(3).Get()));
  printf("%d ", Local());
  printf("%d\n", Local());
  return 0;
}
