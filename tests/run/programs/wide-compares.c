/* peer: none (__far, __huge, __near and __tiny are this compiler's keywords, enabled by -e) */
/* Far and huge pointers compared where they are read: through a near pointer, at a static
   address and through an 8-bit pointer, for equality and every ordering; bytes tested through
   8-bit pointers; and longs kept in frame slots within and beyond the short stack reach. */
#include "harness.h"

static char buffer[64];
static char __far *fslots[4];
static char __huge *hslots[4];
static char __far *__tiny tiny_far;
static char __huge *__tiny tiny_huge;
static char __far *__tiny *__tiny far_at;
static char __huge *__tiny *__tiny huge_at;
static unsigned char __tiny tiny_bytes[2];

static unsigned int bits;
static void bit(int holds) { bits = (unsigned int)(bits << 1 | (holds != 0)); }

void compare_far(char __far *__near *p, char __far *q) {
  bit(*p == q);
  bit(*p != q);
  bit(fslots[1] == q);
  bit(*far_at == q);
  bit(*far_at != q);
}

void compare_huge(char __huge *__near *p, char __huge *q) {
  bit(*p < q);
  bit(*p >= q);
  bit(*p > q);
  bit(*p <= q);
  bit(*p == q);
  bit(*huge_at < q);
  bit(*huge_at >= q);
  bit(hslots[2] > q);
}

void test_bytes(unsigned char __tiny *p, unsigned char __tiny *q) {
  if (*p) bits ^= 0x4000;
  if (!*q) bits ^= 0x2000;
}

unsigned long frame_longs(unsigned long seed, unsigned char n) {
  volatile unsigned long slots[70];
  unsigned long step, kept;
  unsigned char i;
  slots[0] = seed;
  slots[69] = seed ^ 0x5A5AA5A5ul;
  for (i = 0; i < n; ++i) {
    /* The masks keep a host with wider longs to 32 bits. */
    step = (slots[0] * 3u + i) & 0xFFFFFFFFul;
    slots[0] = step;
    kept = slots[69];
    slots[69] = ((kept >> 1) + step) & 0xFFFFFFFFul;
  }
  kept = slots[0];
  return kept ^ slots[69];
}

int main(void) {
  static const unsigned char offsets[] = {0, 1, 2, 31, 32, 63};
  unsigned int i, j;
  far_at = &tiny_far;
  huge_at = &tiny_huge;
  for (i = 0; i < 6; ++i) {
    for (j = 0; j < 6; ++j) {
      fslots[0] = buffer + offsets[i];
      fslots[1] = buffer + offsets[j];
      tiny_far = buffer + offsets[i];
      hslots[0] = buffer + offsets[i];
      hslots[2] = buffer + offsets[i];
      tiny_huge = buffer + offsets[i];
      bits = 0;
      compare_far(&fslots[0], buffer + offsets[j]);
      compare_huge(&hslots[0], buffer + offsets[j]);
      tiny_bytes[0] = offsets[i];
      tiny_bytes[1] = offsets[j];
      test_bytes(&tiny_bytes[0], &tiny_bytes[1]);
      printf("%x", bits);
      putchar(j == 5 ? '\n' : ' ');
    }
  }
  printf("%lx %lx\n", frame_longs(0x12345678ul, 40), frame_longs(0xFFFFFFFFul, 200));
  return 0;
}
