/* peer: none (C++) */
// A program replacing only the single-object operator new and operator delete, with a pool of
// its own: the blocks new[] takes from its operator new go back to its operator delete through
// delete[], with an array cookie or without one, from a delete-expression or from a direct
// call. A block the pool did not hand out would print '?' and never be counted back.
#include "harness.h"

#ifdef __KVCSTM8__
typedef unsigned short size_type;
#else
typedef __SIZE_TYPE__ size_type;
#endif

union Pool {
  double align;
  char bytes[96];
};
Pool pool;
size_type used = 0;
int live = 0;

void* operator new(size_type size) {
  void* block = pool.bytes + used;
  used += (size + 7) / 8 * 8;
  ++live;
  printf("N");
  return block;
}

void operator delete(void* block) throw() {
  if (block == 0) return;
  char* at = static_cast<char*>(block);
  if (at >= pool.bytes && at < pool.bytes + sizeof pool.bytes) {
    --live;
    printf("D");
  } else {
    printf("?");
  }
}

struct Counted {
  int n;
  Counted() : n(live) { printf("+"); }
  ~Counted() { printf("-"); }
};

int main() {
  int* numbers = new int[3];
  numbers[2] = 7;
  delete[] numbers;
  printf("=%d ", live);

  Counted* counted = new Counted[2];
  delete[] counted;
  printf("=%d ", live);

  ::operator delete[](::operator new[](5));
  printf("=%d ", live);

  int* none = 0;
  delete[] none;
  printf("=%d\n", live);
  return 0;
}
