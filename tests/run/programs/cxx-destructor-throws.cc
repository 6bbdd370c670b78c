/* peer: none (C++) */
// Exceptions thrown by destructors that an unwinding runs: one caught inside the destructor
// (the unwinding goes on to its handler afterwards), one rethrown by the destructor's handler
// and caught again inside it; then one that leaves its destructor, which terminates.
#include "harness.h"

void thrower(int v) {
  if (v) throw v;
}

struct Careful {
  int id;
  Careful(int i) : id(i) {}
  ~Careful() {
    try {
      thrower(id + 100);
    } catch (int e) {
      printf("inner %d\n", e);
    }
    printf("drop %d\n", id);
  }
};

struct Rethrowing {
  ~Rethrowing() {
    try {
      try {
        thrower(7);
      } catch (int e) {
        printf("again %d\n", e);
        throw;
      }
    } catch (int e) {
      printf("kept %d\n", e);
    }
  }
};

struct Reckless {
  ~Reckless() {
    printf("reckless\n");
    thrower(9);
  }
};

void work(int v) {
  Careful careful(v);
  Rethrowing rethrowing;
  thrower(v);
}

void risky() {
  Reckless reckless;
  thrower(2);
}

int main() {
  try {
    work(1);
  } catch (int e) {
    printf("outer %d\n", e);
  }
  try {
    risky();
  } catch (...) {
    printf("not here\n");
  }
  printf("not here either\n");
  return 0;
}
