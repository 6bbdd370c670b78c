/* Two functions that hold the same long run of statements before they part, one statement a
   line: built with debug information the run is written once, as a subroutine both call, as
   without it, unless KEEP keeps the first's. */
unsigned char p, q, r, s, t;
#ifdef KEEP
#pragma optimize=no_crosscall
#endif
unsigned char first(unsigned char x) {
  q = x;
  r = 9;
  p += 3;
  s = p + q;
  t = s ^ r;
  q = t + 1;
  r = q - s;
  if (x) p = 1;
  return q + p;
}
unsigned char second(unsigned char x) {
  q = x;
  r = 9;
  p += 3;
  s = p + q;
  t = s ^ r;
  q = t + 1;
  r = q - s;
  if (x > 3) p = 2;
  return q + p;
}
int main(void) { return first(1) * 256 + second(5); }
