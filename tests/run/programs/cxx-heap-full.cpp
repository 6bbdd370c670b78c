/* peer: none (C++) */
// new past the end of the heap: without exceptions a request that no free block can meet
// aborts the program. The link's memory map gives the heap 512 bytes, and each block of 100
// takes 102 with its size: the sixth does not fit.
#include "harness.h"

class Block {
public:
  char bytes[100];
};

int main(void) {
  int count = 0;
  for (;;) {
    new Block;
    printf("%d ", ++count);
  }
}
