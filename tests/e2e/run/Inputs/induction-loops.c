/* Loops whose array addresses and exit tests the high levels rewrite: up and down counters,
   steps other than one, neighbouring elements, counts at the edges of the byte range, run-time
   counts of zero and more, a counter read after its loop, nested loops, an invariant stride,
   structure fields, a byte counter that wraps through an array of 256 bytes and an index
   narrowed to a byte, and loops with run-time bounds whose entry test fails at the first check
   (zero trips) beside the same loops run once or more. main returns a checksum. */
unsigned char bytes[256];
int a[24];
struct pair {
  char c;
  int x;
} pairs[10];
int m[4][5];
/* Keeps the bounds of the zero-trip loops unknown to the compiler. */
volatile int bias;

unsigned sum_up(void) {
  unsigned s = 0;
  for (int i = 0; i < 20; i++) s += a[i];
  return s;
}

unsigned sum_bytes(int count) {
  unsigned s = 0;
  for (int i = 0; i < count; i++) s += bytes[i];
  return s;
}

unsigned sum_255(void) {
  unsigned s = 0;
  for (int i = 0; i < 255; i++) s += bytes[i];
  return s;
}

unsigned sum_256(void) {
  unsigned s = 0;
  int i = 0;
  do {
    s += bytes[i] * 3;
    i++;
  } while (i < 256);
  return s;
}

unsigned sum_down(void) {
  unsigned s = 0;
  for (int i = 19; i >= 0; i--) s = s * 3 + a[i];
  return s;
}

unsigned sum_step(void) {
  unsigned s = 0;
  for (int i = 1; i < 250; i += 3) s = s * 5 + bytes[i];
  return s;
}

unsigned neighbours(void) {
  unsigned s = 0;
  for (int i = 0; i < 21; i++) s = s * 7 + a[i] - 2 * a[i + 1] + a[i + 2];
  return s;
}

unsigned used_after(void) {
  int i;
  unsigned s = 0;
  for (i = 0; i < 17; i++) s += a[i];
  return s + i;
}

unsigned nested(void) {
  unsigned s = 0;
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 5; j++) s = s * 3 + m[i][j];
  return s;
}

unsigned fields(void) {
  unsigned s = 0;
  for (int i = 0; i < 10; i++) s = s * 3 + pairs[i].x + pairs[i].c;
  return s;
}

unsigned wrapping(void) {
  unsigned s = 0;
  unsigned char k;
  for (k = 250; k != 10; k++) s = s * 3 + bytes[k];
  return s;
}

unsigned offset_range(void) {
  unsigned s = 0;
  for (int i = -4; i < 4; i++) s = s * 3 + a[i + 4];
  return s;
}

unsigned scaled(int n) {
  unsigned s = 0;
  for (int i = 0; i < 10; i++) s = s * 3 + bytes[i * n] + a[n * i + 1];
  return s;
}

unsigned reversed(void) {
  unsigned s = 0;
  for (unsigned i = 0; i < 24; i++) s = s * 3 + a[(unsigned char)(23 - i)];
  return s;
}

unsigned from_to(int first, int last) {
  unsigned s = 7;
  for (int i = first; i < last; i++) s = s * 3 + a[i];
  return s;
}

unsigned down_from(int n) {
  unsigned s = 7;
  int i;
  for (i = n; i > 0; i--) s = s * 3 + bytes[i];
  return s + (unsigned)i;
}

unsigned step_to(unsigned first, unsigned last) {
  unsigned s = 7;
  for (unsigned i = first; i != last; i += 2) s = s * 5 + bytes[i];
  return s;
}

unsigned pointer_walk(const int* p, const int* end) {
  unsigned s = 7;
  while (p != end) s = s * 3 + *p++;
  return s;
}

unsigned byte_range(unsigned char first, unsigned char last) {
  unsigned s = 7;
  unsigned char k;
  for (k = first; k < last; k++) s = s * 3 + bytes[k];
  return s + k;
}

unsigned nested_empty(int rows, int columns) {
  unsigned s = 7;
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < columns; j++) s = s * 3 + m[i][j];
  return s;
}

void fill(void) {
  for (int i = 0; i < 256; i++) bytes[i] = (unsigned char)(i * 7 + 3);
  for (int i = 0; i < 24; i++) a[i] = i * i - 5 * i;
  for (int i = 0; i < 10; i++) {
    pairs[i].c = (char)(i - 3);
    pairs[i].x = i * 11;
  }
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 5; j++) m[i][j] = i * 10 + j;
}

int main(void) {
  fill();
  unsigned s = sum_up();
  s = s * 31 + sum_bytes(0);
  s = s * 31 + sum_bytes(1);
  s = s * 31 + sum_bytes(200);
  s = s * 31 + sum_255();
  s = s * 31 + sum_256();
  s = s * 31 + sum_down();
  s = s * 31 + sum_step();
  s = s * 31 + neighbours();
  s = s * 31 + used_after();
  s = s * 31 + nested();
  s = s * 31 + fields();
  s = s * 31 + wrapping();
  s = s * 31 + offset_range();
  s = s * 31 + scaled(2);
  s = s * 31 + scaled(0);
  s = s * 31 + reversed();
  s = s * 31 + from_to(bias + 5, bias + 5);
  s = s * 31 + from_to(bias + 9, bias + 3);
  s = s * 31 + from_to(bias + 3, bias + 9);
  s = s * 31 + down_from(bias + 0);
  s = s * 31 + down_from(bias - 3);
  s = s * 31 + down_from(bias + 12);
  s = s * 31 + step_to(bias + 40, bias + 40);
  s = s * 31 + step_to(bias + 40, bias + 60);
  s = s * 31 + pointer_walk(a + bias + 4, a + 4);
  s = s * 31 + pointer_walk(a + bias + 4, a + 11);
  s = s * 31 + byte_range(bias + 200, bias + 200);
  s = s * 31 + byte_range(bias + 250, bias + 7);
  s = s * 31 + byte_range(bias + 7, bias + 250);
  s = s * 31 + nested_empty(bias + 0, bias + 5);
  s = s * 31 + nested_empty(bias + 4, bias + 0);
  s = s * 31 + nested_empty(bias + 3, bias + 4);
  return (int)s;
}
