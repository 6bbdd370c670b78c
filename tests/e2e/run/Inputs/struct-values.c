/* Structures of 1, 2, 3, 4, 5 and 40 bytes passed by value from globals, locals and parameters,
   and returned by value; main adds up what the callees see. */
struct s1 { unsigned char a; };
struct s2 { unsigned char a, b; };
struct s3 { unsigned char a, b, c; };
struct s4 { unsigned char a, b, c, d; };
struct s5 { unsigned char a, b, c, d, e; };
struct s40 { unsigned char a[40]; };
struct s1 g1 = {1};
struct s2 g2 = {2, 3};
struct s3 g3 = {4, 5, 6};
struct s4 g4 = {7, 8, 9, 10};
struct s5 g5 = {11, 12, 13, 14, 15};
struct s40 g40;
unsigned char t1(struct s1 v) { return v.a; }
/* The weight makes byte order visible: g2 holds 2 and 3, giving 2 * 2 + 3 = 7, where swapped bytes
   would give 8. */
unsigned char t2(struct s2 v) { return v.a * 2 + v.b; }
unsigned char t3(struct s3 v) { return v.a + v.b * 2 + v.c * 3; }
unsigned char t4(struct s4 v) { return v.a + v.b * 2 + v.c * 3 + v.d * 4; }
unsigned char t5(struct s5 v) { return v.a + v.e * 2; }
unsigned char t40(struct s40 v) { return v.a[0] + v.a[39] * 2; }
struct s1 m1(unsigned char x) { struct s1 v; v.a = x; return v; }
struct s2 m2(unsigned char x) { struct s2 v; v.a = x; v.b = x + 1; return v; }
struct s3 m3(unsigned char x) { struct s3 v; v.a = x; v.b = x + 1; v.c = x + 2; return v; }
struct s4 m4(unsigned char x) { struct s4 v; v.a = x; v.b = x + 1; v.c = x + 2; v.d = x + 3; return v; }
/* Only a and e are set; b, c and d stay indeterminate, so a caller may read just the two that t5
   uses: 5 + 9 * 2 = 23. */
struct s5 m5(unsigned char x) { struct s5 v; v.a = x; v.e = x + 4; return v; }
struct s40 m40(unsigned char x) { struct s40 v; v.a[0] = x; v.a[39] = x + 39; return v; }
/* The increment lands in the callee's own copy: main's d keeps 7 in its last byte, so t4(d) still
   gives 4 + 10 + 18 + 28 = 60, while h gets 8. */
struct s4 echo4(struct s4 v) { v.d += 1; return v; }
unsigned char forward(struct s5 v) { return t5(v); }

int main(void) {
  int sum = 0;
  struct s1 a = m1(1);
  struct s2 b = m2(2);
  struct s3 c = m3(3);
  struct s4 d = m4(4);
  struct s5 e = m5(5);
  struct s40 f = m40(6);
  struct s4 h = echo4(d);
  /* g40 has no initializer and starts as zeros; both bytes that t40 reads must be stored before
     the call below, for 16 + 17 * 2 = 50. */
  g40.a[0] = 16;
  g40.a[39] = 17;
  sum += t1(g1) + t2(g2) + t3(g3) + t4(g4) + t5(g5) + t40(g40); /* 1 + 7 + 32 + 90 + 41 + 50 */
  sum += t1(a) + t2(b) + t3(c) + t4(d) + forward(e) + t40(f);   /* 1 + 7 + 26 + 60 + 23 + 96 */
  sum += h.d * 16 + h.a;                                        /* 8 * 16 + 4 */
  return sum;                                                   /* 221 + 213 + 132 = 566 */
}
