/* Exit tests that read the counter narrowed to a byte: the tested value wraps where the
   counter does not, so the start says nothing of the count (130 is -126 as a signed char,
   300 is 44 as an unsigned one). main returns a checksum. */
int out;

/* 226 rounds or more, though the start is above the limit's 4 ... 131. */
void signed_byte(unsigned x) {
  int i = 130;
  while ((signed char)i < (int)(x & 127) + 4) {
    out += 1;
    i++;
  }
}

/* From 44 as a byte to below 34 ... 65. */
void unsigned_byte(unsigned x) {
  unsigned i = 300;
  while ((unsigned char)i < (x & 31) + 34) {
    out += 3;
    i++;
  }
}

int main(void) {
  for (unsigned x = 0; x < 8; x++) {
    signed_byte(x * 13);
    unsigned_byte(x);
  }
  return out;
}
