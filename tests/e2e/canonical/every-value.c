// The forms the constant, expression and compare rules rewrite, over every value of an 8-bit
// variable and a sweep of 16-bit ones: the interpreter gives the same output and the same
// volatile accesses before canonicalisation as after it.
// RUN: goirc --no_wrap_diagnostics --goir-passes=canonicalize --goir-verify --goir-check=steps --goir-run %s -o %t.o > %t.run 2>&1
// RUN: FileCheck --input-file=%t.run %s
// CHECK: narrow {{[0-9]+}} wide {{[0-9]+}} updates {{[0-9]+}}
// CHECK: goir-run: exit 0

int printf(const char*, ...);

unsigned sum;
volatile unsigned char port;

void mix(int value) { sum = sum * 33 + (unsigned)value; }

void narrow(unsigned char u, signed char s) {
  mix(3 + u);
  mix(0 - s);
  mix(u - 5);
  mix(u & 0xFF);
  mix(u / 8);
  mix(s / 8);
  mix(u % 2);
  mix(s % 2);
  mix(u % 1);
  mix(s % -1);
  mix(u >> 9);
  mix(s >> 7);
  mix(u << 8);
  mix(u < 255);
  mix(u >= 1);
  mix((int)u < 256);
  mix(u > 5 && s <= 5);
  mix(u == 3 || !s);
  mix(u ? s : 7);
  mix((u < 3) == 0);
  mix(((u & 1) ? 3 : 5) != 1);
}

void wide(int x, unsigned y) {
  mix(32767 < x);
  mix(5 < x);
  mix(x >= -32768);
  mix(y / 16);
  mix(y % 2);
  mix(x % 4);
  mix(x - 0);
  mix(y >> 15);
}

void updates(unsigned char c, int i, unsigned char* p) {
  c += 1000;
  mix(c);
  mix(c -= 300);
  mix(c++);
  mix(--c);
  mix(i <<= 3);
  mix(i >>= 1);
  mix(*p += 7);
  mix((*p)++);
  mix(p[1]--);
  port = c;
  mix(port + c);
  mix(port += 1);
}

int main(void) {
  unsigned char cells[2];
  for (int v = 0; v < 256; ++v) narrow(v, v);
  printf("narrow %u", sum);
  for (long v = -32768; v < 32768; v += 97) wide(v, v);
  printf(" wide %u", sum);
  for (int v = 0; v < 256; ++v) {
    cells[0] = v;
    cells[1] = 255 - v;
    updates(v, v - 128, cells);
  }
  printf(" updates %u\n", sum);
  return 0;
}
