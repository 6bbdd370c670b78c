/* peer: none (C++) */
// Objects with static storage: the globals built before main in the order of the unit and
// destroyed after it in the reverse order, with the routines that atexit registered in
// between as their registration falls; a function-local static built once, on its first use,
// and destroyed among the others by when it was built.
#include "harness.h"

extern "C" int atexit(void (*routine)(void));

class Noisy {
public:
  Noisy(char name, const char* after = " ") : name_(name), after_(after) { printf("+%c ", name_); }
  ~Noisy() { printf("-%c%s", name_, after_); }
  char Name() const { return name_; }

private:
  char name_;
  const char* after_;
};

// The last to go ends the line.
Noisy first('a', "\n");
Noisy second('b');

static void said_bye() { printf("bye "); }

static int uses;

Noisy& Local() {
  static Noisy local('l');
  ++uses;
  return local;
}

Noisy third('c');

int main(void) {
  printf("main ");
  atexit(said_bye);
  printf("%c ", Local().Name());
  char again = Local().Name();
  printf("%c%d\n", again, uses);
  return 0;
}
