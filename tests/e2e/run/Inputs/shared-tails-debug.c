/* Two functions that end in the same run of statements, one statement a line: built with
   debug information the run is written once, as without it, unless KEEP keeps the first's. */
unsigned char p, q, r, s, t;
#ifdef KEEP
#pragma optimize=no_crosscall no_crossjump
#else
#pragma optimize=no_crosscall
#endif
unsigned char first(unsigned char x) {
  if (x) p = x;
  q = 7;
  r = 9;
  p += 3;
  s = p + q;
  t = s ^ r;
  return q * r + p * s + (t ^ q) - r * t + (p | s) * q;
}
#pragma optimize=no_crosscall
unsigned char second(unsigned char x) {
  if (x > 3) q = x;
  q = 7;
  r = 9;
  p += 3;
  s = p + q;
  t = s ^ r;
  return q * r + p * s + (t ^ q) - r * t + (p | s) * q;
}
int main(void) { return first(1) * 256 + second(5); }
