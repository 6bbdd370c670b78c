/* Whole-function inlining's size limits: two static functions of one small body called twice,
   the second declared inline (its size counts half again), and two called once, one of them
   beyond the size that is ever expanded whole. */
int sink;
static int plain(int a) { return a * 3 + sink; }
static inline int marked(int a) { return a * 3 + sink; }
static int once(int a) {
  sink += a * 3;
  sink ^= a;
  return sink - a;
}
static int huge(int a) {
  sink += a * 3; sink ^= a; sink -= a * 5; sink |= a + 1;
  sink += a * 7; sink ^= a + 2; sink -= a * 9; sink |= a + 3;
  sink += a * 11; sink ^= a + 4; sink -= a * 13; sink |= a + 5;
  sink += a * 15; sink ^= a + 6; sink -= a * 17; sink |= a + 7;
  return sink & 0x7F;
}
int main(void) { return plain(1) + plain(2) + marked(3) + marked(4) + once(5) + huge(6); }
