/* Runs complex values through equality, addition, negation, multiplication, division, a narrowing
   cast and assignment from a real. */
_Complex double a, b;
_Complex float f;
long double _Complex l;
_Complex double twice = 2.0;

int same(void) { return a == b || a != twice; }

void compute(float x) {
  a = a + b;
  a = -a * b / twice;
  f = (_Complex float)a;
  /* The real value becomes the real part; the imaginary part becomes zero. */
  l = x;
}
