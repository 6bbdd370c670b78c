/* Long arithmetic with constants: the library routines that take the 32-bit constant from the
   bytes after their call and return past them, so the rows after such a call must count those
   bytes. main returns 0x65CD. */
long a = 1000;

long scale(long v) { return v * 123457L; }
long mask(long v) { return (v + 0x12345678L) & 0x0F0F0F0FL; }

int main(void) { return (int)(scale(a) >> 8) + (int)mask(a); }
