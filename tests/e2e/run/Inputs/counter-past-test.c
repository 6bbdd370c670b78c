/* Counters that the loop's code sees before the exit test: in the header, where the last
   round runs with the value one step past the last that passed the test, and in loops tested
   at the bottom. Narrowed to a byte, those values wrap where the counter's range said they
   would not. main returns a checksum. */
int out;
unsigned char arr[300];

/* 120 ... 128 before the test: the last round sees (signed char)128. */
void header_code(void) {
  int i = 120;
  for (;;) {
    out += (signed char)i * 3;
    if (i >= 128) break;
    i++;
  }
}

/* Tested at the bottom against 122 ... 129: the last round sees 128 when the limit is 129. */
void bottom_test(unsigned x) {
  int i = 120;
  do {
    out += (signed char)i * 5;
    i++;
  } while (i < (int)(x & 7) + 122);
}

/* 250 ... 256 before the test, an unsigned byte index that wraps to 0. */
void header_index(void) {
  unsigned i = 250;
  for (;;) {
    arr[(unsigned char)i] += 1;
    out += (unsigned char)i;
    if (i >= 256) break;
    i++;
  }
}

int main(void) {
  header_code();
  for (unsigned x = 0; x < 8; x++) bottom_test(x);
  header_index();
  return out + arr[0] * 1000;
}
