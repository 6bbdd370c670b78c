/* peer: none (C++) */
// C++ exceptions through the unwinder: an int caught by value, a derived class thrown two
// frames down and caught by a reference to its base with the locals of both frames destroyed
// on the way out, innermost first; a handler that rethrows to an outer one, a try block
// inside another whose handler does not match, and a catch of any type.
#include "harness.h"

struct Noisy {
  int id;
  Noisy(int i) : id(i) { printf("make %d\n", id); }
  ~Noisy() { printf("drop %d\n", id); }
};

struct Base {
  int code;
  Base(int c) : code(c) {}
  virtual ~Base() {}
};

struct Derived : Base {
  int extra;
  Derived(int c, int e) : Base(c), extra(e) {}
};

void throw_int(int v) {
  Noisy n(v);
  if (v) throw v;
  printf("no throw\n");
}

void deeper(int v) {
  Noisy a(10 + v);
  throw Derived(v, v * 2);
}

void outer(int v) {
  Noisy b(20 + v);
  deeper(v);
  printf("not here\n");
}

void by_value() {
  try {
    throw_int(7);
  } catch (int e) {
    printf("caught int %d\n", e);
  }
}

void by_base() {
  try {
    outer(3);
  } catch (Base& b) {
    printf("caught base %d\n", b.code);
  }
}

void rethrow_inner() {
  try {
    throw_int(5);
  } catch (int e) {
    printf("inner %d\n", e);
    throw;
  }
}

void rethrow() {
  try {
    rethrow_inner();
  } catch (int e) {
    printf("outer %d\n", e);
  }
}

void nested() {
  try {
    try {
      throw_int(1);
    } catch (char c) {
      printf("wrong %d\n", c);
    }
  } catch (int e) {
    printf("nested %d\n", e);
  }
}

void any() {
  try {
    outer(4);
  } catch (...) {
    printf("caught any\n");
  }
}

int main() {
  by_value();
  by_base();
  rethrow();
  nested();
  any();
  throw_int(0);
  printf("done\n");
  return 0;
}
