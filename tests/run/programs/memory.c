/* peer: none (the memory keywords are this compiler's, enabled by -e) */
/* Data in each memory: __tiny, __near and __far variables, initialised and zeroed, reached
   directly and through pointers of their memory; the far array spans 256-byte boundaries. */
#include "harness.h"

__tiny unsigned char tiny_count = 7;
__tiny int tiny_zero;
__near int near_table[3] = {100, 200, 300};
__far long far_value = 123456l;
__far unsigned char far_bytes[300];

int main(void) {
  int __near *np = near_table;
  unsigned char __far *fp = far_bytes;
  int i;
  unsigned int sum = 0;
  for (i = 0; i < 300; ++i) far_bytes[i] = (unsigned char)(i * 3);
  for (i = 0; i < 300; ++i) sum += fp[i];
  tiny_zero += tiny_count * 2;
  printf("%d %d %d %ld %u\n", (int)tiny_count, tiny_zero, np[2] - np[0], far_value + 1, sum);
  return 0;
}
