/* Operations whose result register starts as a copy of the first operand and is then changed
   in place, while that operand lives on: each check adds 1 when the value and the operand
   both come out right. */
struct counter { int value; int step; };
struct counter c = {40, 2};
int a[2] = {40, 2};

int next(struct counter *p) { p->value += p->step; return p->value; }
int add_through(int *p) { *p += p[1]; return 0; }
unsigned int and_imm(unsigned int x) { unsigned int y = x & 0xF0; return y * 256 + (x & 0xFF); }
int neg(int x) { int y = -x; return y * 16 + x; }
unsigned int mul(unsigned int x) { unsigned int y = x * 3; return y * 16 + x; }
long lneg(long x) { long y = -x; return y + x * 2; }
long ladd(long x) { long y = x + 5; return y * 2 + x; }

int main(void) {
  int r = 0;
  r += next(&c) == 42 && c.value == 42 && c.step == 2;
  add_through(a);
  r += a[0] == 42 && a[1] == 2;
  r += and_imm(0x1234) == 0x3034;
  r += neg(3) == -45;
  r += mul(5) == 245;
  r += lneg(7) == 7;
  r += ladd(7) == 31;
  return r; /* 7 */
}
