/* Library routines change registers the allocator could otherwise keep a value in: the
   pointer of a long or float read at (0,X) for a product, a sum or a compare, the 8-bit
   divisor's copy in A, a shift count in ?b0 or A. Each function uses the kept value again
   after the call. main returns how many of the eight checks hold. */
long lm[2] = {7, 100};
float fm[2] = {1.5f, 4.0f};
volatile unsigned char vn = 3;
volatile signed char vd = -7;
long mulmem(long *p, long v) { return v * p[0] + p[1]; }
float faddmem(float *p, float v) { return (v + p[0]) * p[1]; }
int fcmpmem(float *p, float v) { return (v < p[0]) + (p[1] == 4.0f); }
int cmpmem(long *p, long v) { return (v < p[0]) + (p[1] == 100); }
signed char sdiv8(signed char a, signed char b) { return (signed char)(a / b + a); }
unsigned char shl8(unsigned char a, unsigned char n) { return (unsigned char)((unsigned char)(a << n) + n); }
int shl16(int a, unsigned char n) { return (a << n) + n; }
long shl32(long a, unsigned char n) { return (a << n) + n; }
int main(void) {
  int r = 0;
  r += mulmem(lm, 3) == 121;
  r += faddmem(fm, 2.5f) == 16.0f;
  r += fcmpmem(fm, 1.0f) == 2;
  r += cmpmem(lm, 6) == 2;
  r += sdiv8(vd, 2) == -10;
  r += shl8(5, vn) == 43;
  r += shl16(5, vn) == 43;
  r += shl32(5, vn) == 43;
  return r;
}
