/* Aggregates the optimizer replaces by one variable per part: fields set and read, a copy in
   from a global and one out into another, constant elements, and a structure carried through
   a loop. The inputs come from volatile objects so that nothing folds before the splitting. */
struct pair {
  int a;
  int b;
};

volatile int five = 5, two = 2, ten = 10, seven = 7;
struct pair source = {3, 4};
struct pair result;

static int fields(int x) {
  struct pair p;
  p.a = x;
  p.b = x + 1;
  return p.a * p.b;
}

static int copied(void) {
  struct pair q;
  q = source;
  q.a += 10;
  return q.a + q.b;
}

static void out(int x) {
  struct pair r;
  r.a = x;
  r.b = 2 * x;
  result = r;
}

static int elements(int i) {
  int t[3];
  t[0] = i;
  t[1] = t[0] + 1;
  t[2] = t[1] * 2;
  return t[0] + t[1] + t[2];
}

static int fibonacci(int n) {
  struct pair s;
  s.a = 0;
  s.b = 1;
  while (n-- > 0) {
    int t = s.a + s.b;
    s.a = s.b;
    s.b = t;
  }
  return s.a;
}

int main(void) {
  out(seven);
  return fields(five) + copied() + elements(two) + fibonacci(ten) + result.a + result.b;
}
