/* peer: none (C++) */
// Arrays of a class whose constructor throws at a chosen element (the first, a middle one, the
// last, none): the elements built before it are destroyed, the newest first, before the
// handler runs, and the block of a new[] goes back to the deallocation function that matches
// its allocation (a class's, a class's that takes the size, the program's own global one, which
// replaces the library's: A and F, reached through the library's array routines only). The
// same when it is a default argument of the element's constructor that throws. A copy of an
// array member that throws half way destroys the copies made.
#include "harness.h"

#ifdef __KVCSTM8__
typedef unsigned short size_type;
#else
typedef __SIZE_TYPE__ size_type;
#endif

int next = 0;
int limit = 100;
struct U {
  int n;
  U() {
    if (next >= limit) throw next;
    n = ++next;
    printf("+%d", n);
  }
  U(const U& other) {
    if (next >= limit) throw next;
    n = other.n * 10;
    ++next;
    printf("+%d", n);
  }
  ~U() { printf("-%d", n); }
};

// The program's own pair: no new-expression or delete-expression of the unit names them.
void* operator new[](size_type size) {
  printf("A");
  return ::operator new(size);
}
void operator delete[](void* block) throw() {
  printf("F");
  ::operator delete(block);
}

// The class's own pair, with the size or without.
struct Own : U {
  static void* operator new[](size_type size) {
    printf("N");
    return ::operator new(size);
  }
  static void operator delete[](void* block) {
    printf("D");
    ::operator delete(block);
  }
};
struct Sized : U {
  static void* operator new[](size_type size) {
    printf("S");
    return ::operator new(size);
  }
  static void operator delete[](void* block, size_type) {
    printf("Z");
    ::operator delete(block);
  }
};

static int counted() {
  if (next >= limit) throw next;
  return ++next;
}
struct W {
  int n;
  W(int v = counted()) : n(v) { printf("+%d", n); }
  ~W() { printf("-%d", n); }
};

struct Row {
  U u[3];
};

static void start(int at) {
  next = 0;
  limit = at;
}

static void allocated(void (*make)(), int at) {
  start(at);
  try {
    make();
  } catch (int e) {
    printf("!%d", e);
  }
}
static void global_array() {
  U* p = new U[3];
  printf("|");
  delete[] p;
}
static void own_array() {
  Own* p = new Own[3];
  printf("|");
  delete[] p;
}
static void sized_array() {
  Sized* p = new Sized[3];
  printf("|");
  delete[] p;
}

int main() {
  for (int at = 0; at <= 3; ++at) {
    start(at);
    try {
      U a[3];
      printf("|");
    } catch (int e) {
      printf("!%d", e);
    }
    printf(" ");
    allocated(global_array, at);
    printf(" ");
    allocated(own_array, at);
    printf(" ");
    allocated(sized_array, at);
    printf("\n");
  }
  start(2);
  try {
    W a[3];
    printf("|");
  } catch (int e) {
    printf("!%d", e);
  }
  start(1);
  try {
    W* p = new W[3];
    printf("|");
    delete[] p;
  } catch (int e) {
    printf("!%d", e);
  }
  printf("\n");
  start(100);
  {
    Row row;
    start(1);
    try {
      Row copy(row);
      printf("|");
    } catch (int e) {
      printf("!%d", e);
    }
  }
  printf("\n");
  return 0;
}
