/* Structure assignments into, out of and between __far objects, one through a far pointer: the
   24-bit block copies of the library; main returns a checksum of what came back. */
struct p { int a, b, c; long d; unsigned char e[5]; };
__far struct p fs;
struct p ns = {1, 2, 3, 0x40506070l, {9, 8, 7, 6, 5}};
__far struct p fs2;
struct p back;

int main(void) {
  struct p __far *q = &fs2;
  fs = ns;
  *q = fs;
  back = *q;
  return back.a + back.b * 16 + back.c * 256 + (int)(back.d >> 16) + back.e[0] + back.e[4] * 4096;
}
