/* Three functions hold the same run of code, two of them also the same code in front of it: the
   subroutine holds both, with an entry behind the code in front for the third; the chop-up
   splits it there, unless EBK_NO_CHOP_UP is set. */
unsigned char p, q, r, s, t;
unsigned char first(unsigned char x) {
  t = x; p = (unsigned char)(x << 1);
  q = 7; r = 9; p += 3; s = p + q; t ^= s ^ r; q = t + 1; r = q - s;
  return q + r + p;
}
unsigned char second(unsigned char x) {
  t = x; p = (unsigned char)(x << 1);
  q = 7; r = 9; p += 3; s = p + q; t ^= s ^ r; q = t + 1; r = q - s;
  return q + r + p + 1;
}
unsigned char third(unsigned char x) {
  p = x;
  q = 7; r = 9; p += 3; s = p + q; t ^= s ^ r; q = t + 1; r = q - s;
  return q + r + p + 2;
}
int main(void) { return (first(1) + second(2)) * 256 + third(3); }
