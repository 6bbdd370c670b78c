/* Loops whose counters wrap around their type on the way to the limit or are narrowed before
   they index or compare: byte and 16-bit counters passing 255 or 65535 up and down, steps
   other than one, a signed byte passing 127, a signed counter tested through an unsigned
   view, casts of the counter to bytes (directly and through a copy, with offsets that
   are negative, past 127 or known only at run time), a wrapping loop with a break and one
   under an unroll pragma. Each loop reads an array through the counter and tests the counter inside the
   body, where the loop passes fold tests, count trips and make induction variables. main
   returns a checksum. */
unsigned char bytes[256];
int a[24];

unsigned wrap_up(void) {
  unsigned s = 0;
  unsigned char k;
  for (k = 250; k != 10; k++) s = s * 3 + bytes[k] + k;
  return s + k;
}

unsigned wrap_up_tests(void) {
  unsigned s = 0;
  for (unsigned char k = 250; k != 10; k++) {
    if (k < 5) s += 1;
    if (k > 252) s += 16;
    s = s * 3;
  }
  return s;
}

unsigned wrap_down(void) {
  unsigned s = 0;
  for (unsigned char k = 10; k != 250; k -= 4) s = s * 5 + bytes[k] + (k > 100);
  return s;
}

unsigned wrap_step(void) {
  unsigned s = 0;
  for (unsigned char k = 200; k != 100; k += 2) s = s * 3 + bytes[k] + (k < 50);
  return s;
}

unsigned wrap_signed(void) {
  unsigned s = 0;
  for (signed char c = 120; c != -120; c++) s = s * 3 + bytes[(unsigned char)c] + (c < 0);
  return s;
}

unsigned wrap_16(void) {
  unsigned s = 0;
  for (unsigned i = 65530; i != 6; i++) s = s * 3 + bytes[(unsigned char)i] + (i < 3);
  return s;
}

unsigned wrap_break(void) {
  unsigned s = 0;
  unsigned char n = 0;
  for (unsigned char k = 200; k < 300; k++) {
    s = s * 3 + bytes[k] + (k < 20);
    if (++n == 100) break;
  }
  return s;
}

unsigned wrap_unrolled(void) {
  unsigned s = 0;
  _Pragma("unroll=4") for (unsigned char k = 252; k != 6; k++) s = s * 3 + bytes[k] + (k < 3);
  return s;
}

unsigned unsigned_view(void) {
  unsigned s = 0;
  for (int i = -3; (unsigned)i != 5u; i++) s = s * 3 + a[i + 3] + ((unsigned)i > 100u);
  return s;
}

unsigned narrowed_reverse(void) {
  unsigned s = 0;
  for (unsigned i = 0; i < 24; i++) {
    unsigned char j = (unsigned char)(255 - i);
    s = s * 3 + bytes[j] + a[(unsigned char)(23 - i)];
    if (j < 240) s += 7;
    if ((unsigned char)(255 - i) > 250) s += 5;
  }
  return s;
}

unsigned narrowed_offset(void) {
  unsigned s = 0;
  for (int i = 0; i < 20; i++) s = s * 3 + bytes[(unsigned char)(i + 250)] + ((unsigned char)(i + 250) < 100);
  return s;
}

unsigned narrowed_scaled(void) {
  unsigned s = 0;
  for (unsigned i = 0; i < 200; i++) s = s * 3 + bytes[(unsigned char)(i * 3)] + ((unsigned char)(i * 3) < 9);
  return s;
}

unsigned narrowed_signed(void) {
  unsigned s = 0;
  for (int i = 0; i < 20; i++) s = s * 3 + a[(signed char)(i - 10) + 10] + ((signed char)(i * 16) < 0);
  return s;
}

unsigned narrowed_byte_counter(void) {
  unsigned s = 0;
  for (unsigned char k = 3; k < 200; k++) s = s * 3 + bytes[(unsigned char)(k - 3)];
  return s;
}

unsigned narrowed_copy(void) {
  unsigned s = 0;
  for (int i = 3; i < 24; i++) {
    unsigned char j = (unsigned char)(i - 3);
    s = s * 3 + bytes[j];
    if (j < 10) s += 5;
  }
  return s;
}

unsigned widened_copy(void) {
  unsigned s = 0;
  for (int i = 200; i < 256; i++) {
    int j = i + 1;
    s = s * 3 + bytes[(unsigned char)j];
  }
  return s;
}

unsigned run_time_offset(int n) {
  unsigned s = 0;
  for (int i = 0; i < 24; i++) s = s * 3 + bytes[(unsigned char)(n + i)] + a[(unsigned char)(n + i) % 24];
  return s;
}

unsigned signed_byte_limit(void) {
  unsigned s = 0;
  for (signed char c = -10; c < 10; c++) s = s * 3 + a[c + 10] + (c < -5);
  return s;
}

void fill(void) {
  for (int i = 0; i < 256; i++) bytes[i] = (unsigned char)(i * 7 + 3);
  for (int i = 0; i < 24; i++) a[i] = i * i - 5 * i;
}

int main(void) {
  fill();
  unsigned s = wrap_up();
  s = s * 31 + wrap_up_tests();
  s = s * 31 + wrap_down();
  s = s * 31 + wrap_step();
  s = s * 31 + wrap_signed();
  s = s * 31 + wrap_16();
  s = s * 31 + wrap_break();
  s = s * 31 + wrap_unrolled();
  s = s * 31 + unsigned_view();
  s = s * 31 + narrowed_reverse();
  s = s * 31 + narrowed_offset();
  s = s * 31 + narrowed_scaled();
  s = s * 31 + narrowed_signed();
  s = s * 31 + narrowed_byte_counter();
  s = s * 31 + narrowed_copy();
  s = s * 31 + widened_copy();
  s = s * 31 + run_time_offset(250);
  s = s * 31 + signed_byte_limit();
  return (int)s;
}
