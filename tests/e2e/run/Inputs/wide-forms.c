/* Small functions of long and float forms, one per CASE; main returns the value the host's C
   gives (checked in wide-forms.test). */
#if CASE == 1
volatile long g = 0x12345678;
long twice(volatile long *p) { return *p + *p; }
int main(void) {
  volatile long local = 0x10203;
  long a = g;
  long b = local + twice(&local);
  return (int)((a >> 16) + (b >> 8));
}
#elif CASE == 2
struct s { signed char a : 3; signed char b : 5; int c : 4; int d : 12; long e : 20; long f : 7; long g : 5; };
struct s v = {-3, 11, -8, -1000, -300000, 50, -9};
int main(void) { return v.a + v.b + v.c + v.d + (int)(v.e >> 4) + (int)v.f + (int)v.g; }
#elif CASE == 3
/* Built for speed: longs in the frame, through pointers and in register variables. */
long sum(long *p, int n) {
  long total = 0;
  int i;
  for (i = 0; i < n; ++i) total += p[i] * 3;
  return total;
}
long data[3] = {100000, -7, 0x10000};
void put(long *q, long v) { *q = v; }
int main(void) {
  long t;
  volatile long u = 5;
  put(&t, sum(data, 3));
  return (int)((t + u) >> 4);
}
#elif CASE == 4
/* Built for speed: near longs updated in place, by a value, by a constant, with the read
   second, and through a pointer. */
long g = 100000;
long h = 7;
void bump(long *q, long v) { *q += v; }
int main(void) {
  long k = 3;
  g += h * k;
  g += 0x10001;
  h = 5 + h;
  bump(&h, 0x100);
  return (int)((g >> 4) ^ h);
}
#elif CASE == 5
/* Built for speed: longs of frame objects updated in place. */
struct rec {
  int tag;
  long count;
};
long total(unsigned char n) {
  long a[3] = {1, 2, 0x7FFFFFFF};
  struct rec r = {5, 0x1FFFF};
  unsigned char i;
  for (i = 0; i < n; ++i) {
    a[i] += 0x10001;
    r.count += a[i];
  }
  return r.count ^ a[2];
}
int main(void) { return (int)(total(3) >> 12); }
#elif CASE == 6
/* 24-bit far pointers from a near pointer, a byte and a signed word, stepped by an offset,
   and widened to longs. */
unsigned char buf[4] = {1, 2, 3, 4};
unsigned long far_of(unsigned char *p) { return (unsigned long)(unsigned char __far *)p; }
unsigned long from_byte(unsigned char c) { return (unsigned long)(unsigned char __far *)c; }
unsigned long from_int(int i) { return (unsigned long)(unsigned char __far *)i; }
unsigned long step(unsigned char *p, int i) {
  unsigned char __far *q = (unsigned char __far *)p;
  q = q + i;
  return (unsigned long)q;
}
int main(void) {
  unsigned long a = far_of(buf + 1), b = from_byte(200), c = from_int(-2), d = step(buf, 3);
  return (int)(a ^ (b << 4) ^ (c >> 12) ^ (d << 8));
}
#elif CASE == 7
/* Far pointers compared: each relation of three pairs, a bit each. */
typedef unsigned char __far *fp;
unsigned char buf[8];
int lt(fp p, fp q) { return p < q; }
int ge(fp p, fp q) { return p >= q; }
int eq(fp p, fp q) { return p == q; }
int ne(fp p, fp q) {
  if (p != q) return 1;
  return 0;
}
int table[4];
int main(void) {
  fp a = (fp)(buf + 1), b = (fp)(buf + 5);
  table[0] = lt(a, b) | lt(b, a) << 1 | lt(a, a) << 2;
  table[1] = ge(a, b) | ge(b, a) << 1 | ge(a, a) << 2;
  table[2] = eq(a, b) | eq(b, a) << 1 | eq(a, a) << 2;
  table[3] = ne(a, b) | ne(b, a) << 1 | ne(a, a) << 2;
  return table[0] | table[1] << 4 | table[2] << 8 | table[3] << 12;
}
#elif CASE == 8
/* Signed bit-fields read through a pointer to a volatile structure. */
struct s { signed char a : 3; signed char b : 5; int c : 4; int d : 12; long e : 20; long f : 7; long g : 5; };
struct s v = {-3, 11, -8, -1000, -300000, 50, -9};
int main(void) {
  volatile struct s *p = &v;
  return p->a + p->b + p->c + p->d + (int)(p->e >> 4) + (int)p->f + (int)p->g;
}
#elif CASE == 9
/* Built for speed: longs of a static array updated in place, by index and through a pointer
   in a loop. */
long a[4] = {1, 2, 3, 4};
void add(int i, long v) {
  a[i] += v;
  a[i + 1] += 0x10000;
}
long s(long *p, unsigned char n) {
  unsigned char i;
  for (i = 0; i < n; ++i) p[i] += p[i];
  return p[0] + p[1] + p[2] + p[3];
}
int main(void) {
  add(1, 40);
  return (int)(s(a, 3) >> 1) + (int)(a[2] >> 16);
}
#endif
