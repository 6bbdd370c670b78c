/* Two functions that end in the same long run of code: the run is written once and both
   jump into it, unless KEEP switches the sharing off for the first. */
unsigned char p, q, r, s, t;
#ifdef KEEP
#pragma optimize=no_crossjump
#endif
unsigned char first(unsigned char x) {
  if (x) p = x;
  q = 7; r = 9; p += 3; s = p + q; t = s ^ r; q = t + 1; r = q - s;
  return q * r + p * s + (t ^ q) - r * t + (p | s) * q;
}
unsigned char second(unsigned char x) {
  if (x > 3) q = x;
  q = 7; r = 9; p += 3; s = p + q; t = s ^ r; q = t + 1; r = q - s;
  return q * r + p * s + (t ^ q) - r * t + (p | s) * q;
}
int main(void) { return first(1) * 256 + second(5); }
