/* Values copied into a register and then changed there (shifted, added to, negated) while the
   variable they came from lives on: a counter reused by a second loop, an inner loop between
   the counter's uses, and a comma operator stepping a pointer. */
unsigned int table[16];
int words[10];
unsigned char bytes[10];
int data[4] = {1, 2, 3, 4};

static int sum(int count, int *p) {
  int total = 0;
  while (count-- > 0) total += (p += 1, p[-1]);
  return total;
}

int main(void) {
  unsigned int crc;
  int i, j, negated = 0;
  for (i = 0; i < 16; i++) {
    crc = i;
    for (j = 2; j > 0; j--) crc >>= 1;
    table[i] = crc;
  }
  for (i = 0; i < 10; ++i) words[i] = i - 100;
  for (i = 0; i < 10; ++i) bytes[i] = (unsigned char)i;
  for (i = 0; i < 4; ++i) negated += -i;
  /* 3 + (-93 + 100) * 16 + 9 * 256 + 10 * 4096 - 6 */
  return table[13] + (words[7] + 100) * 16 + bytes[9] * 256 + sum(4, data) * 4096 + negated;
}
