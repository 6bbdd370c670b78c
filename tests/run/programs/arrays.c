/* Arrays and pointer arithmetic over arrays larger than 256 bytes, so that element
   addresses cross 256-byte boundaries; a two-dimensional array; negative indices and
   pointer differences. */
#include "harness.h"

static int words[300];
static unsigned char bytes[600];
static unsigned char grid[20][30];

int main(void) {
  int i, j;
  int *p;
  unsigned char *q;
  long sum = 0;
  unsigned int byte_sum = 0, row = 0;
  for (i = 0; i < 300; ++i) words[i] = i * 3 - 100;
  for (i = 0; i < 600; ++i) bytes[i] = (unsigned char)i;
  for (i = 0; i < 20; ++i)
    for (j = 0; j < 30; ++j) grid[i][j] = (unsigned char)(i + j);
  for (p = words + 250; p < words + 300; ++p) sum += *p;
  for (q = bytes + 250; q != bytes + 520; ++q) byte_sum += *q;
  for (j = 0; j < 30; ++j) row += grid[19][j];
  p = &words[200];
  printf("%ld %u %u\n", sum, byte_sum, row);
  printf("%d %d %d %d\n", p[-3], *(p + 99), (int)(&words[299] - p), (int)(q - bytes));
  printf("%d %d\n", bytes[511], grid[7][29] + *(*(grid + 12) + 3));
  return 0;
}
