/* Branches and flags the rewrite rounds turn into straight tests; main runs every function
   over all 8-bit values and folds the answers into its exit value. */
typedef unsigned char u8;

volatile u8 PORT;

int equal_three(u8 x) {
  if (x == 3) return 5;
  return 9;
}

int high_bit_set(u8 x) {
  _Bool b = x > 127;
  if (b != 1) return 1;
  return 2;
}

int bit_clear(u8 x) {
  if ((x & 4) != 4) return 3;
  return 4;
}

int bit_n(u8 x, int n) {
  if ((x & (1 << n)) != 0) return 6;
  return 7;
}

int flag_of_less(u8 a, u8 b) {
  int t;
  if (a < b) t = 1; else t = 0;
  return t;
}

int low_bits(u8 x) {
  if (x & 1) goto hit;
  if (x & 2) goto hit;
  return 0;
hit:
  return 1;
}

int outside(u8 x) {
  if (x < 10) goto out;
  if (x >= 20) goto out;
  return 1;
out:
  return 0;
}

int both(u8 x, u8 y) {
  int a = x > 3;
  int b = y < 9;
  if (a && b) return 11;
  return 12;
}

int either(u8 x, u8 y) {
  if (x == 7 || y == 7) return 13;
  return 14;
}

int through(u8 x, const u8* p) {
  if (x > 5 && *p > 5) return 15;
  return 16;
}

/* The second test of each pair may run before the first only when it reads no memory that the
   first does not: the bits of y merge into one test, the bit of *p stays behind its branch. */
int odd_pair(u8 x, u8 y) {
  if ((x & 1) && (y & 1)) return 17;
  return 18;
}

int odd_through(u8 x, const u8* p) {
  if ((x & 1) && (*p & 1)) return 19;
  return 20;
}

/* (x >> 7) & 1 is 0 or 1: its test against 1 is a test against 0 with the targets exchanged. */
int top_is_one(u8 x) {
  if (((x >> 7) & 1) != 1) return 21;
  return 22;
}

int port_bits(void) {
  if (PORT & 1) goto hit;
  if (PORT & 2) goto hit;
  return 0;
hit:
  return 1;
}

int signed_top(int x) {
  int t;
  if ((x & 0x8000) != 0) t = 1; else t = 0;
  return t;
}

int main(void) {
  unsigned sum = 0;
  for (unsigned v = 0; v < 256; ++v) {
    u8 x = (u8)v;
    u8 y = (u8)(v * 7 + 3);
    sum = sum * 3 + equal_three(x) + high_bit_set(x) + bit_clear(x) + bit_n(x, (int)(v & 7));
    sum = sum * 3 + flag_of_less(x, y) + low_bits(x) + outside(x) + both(x, y) + either(x, y);
    sum = sum * 3 + through(x, &y) + signed_top((int)(v << 8));
    sum = sum * 3 + odd_pair(x, y) + odd_through(x, &y) + top_is_one(x);
    PORT = x;
    sum += port_bits();
  }
  return (int)(sum & 0x7f);
}
