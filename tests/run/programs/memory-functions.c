/* The library's memcpy, memmove and memset as a program calls them: the destination comes
   back, the bytes are copied and filled, a count of 0 changes nothing, and memmove copies
   overlapping ranges both ways, over counts that cross 256-byte boundaries. */
#include "harness.h"

void *memcpy(void *destination, const void *source, unsigned int count);
void *memmove(void *destination, const void *source, unsigned int count);
void *memset(void *destination, int value, unsigned int count);

static unsigned char buffer[300];

static void show(const unsigned char *p, unsigned int count) {
  unsigned int i;
  for (i = 0; i < count; ++i) printf("%c", p[i]);
  printf("\n");
}

static unsigned int sum(void) {
  unsigned int i, total = 0;
  for (i = 0; i < 300; ++i) total += buffer[i];
  return total;
}

int main(void) {
  unsigned char text[8];
  unsigned int i;
  printf("%d\n", memcpy(text, "abcdefg", 8) == text);
  show(text, 7);
  printf("%d\n", memset(text + 2, 'x', 3) == text + 2);
  show(text, 7);
  memset(text, 'y', 0);
  memcpy(text + 1, "Z", 0);
  memcpy(text + 6, "Z", 1);
  show(text, 7);
  for (i = 0; i < 300; ++i) buffer[i] = (unsigned char)i;
  printf("%d\n", memmove(buffer + 1, buffer, 299) == buffer + 1);
  printf("%d %d %d %d %u\n", buffer[0], buffer[1], buffer[256], buffer[299], sum());
  printf("%d\n", memmove(buffer, buffer + 2, 298) == buffer);
  printf("%d %d %d %d %u\n", buffer[0], buffer[255], buffer[297], buffer[299], sum());
  memset(buffer, 0x5A, 300);
  printf("%u\n", sum());
  return 0;
}
