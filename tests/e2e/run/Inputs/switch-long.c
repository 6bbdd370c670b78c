/* A switch, long arithmetic through the library and a loop of calls: compiled for speed,
   sum saves its virtual registers by pushes of their bytes. */
volatile long acc;

int pick(int k) {
  switch (k) {
  case 0: return 5;
  case 1: return 7;
  case 2: return 11;
  case 3: return 13;
  case 4: return 17;
  default: return 1;
  }
}

long mul(long a, long b) { return a * b; }

int sum(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += pick(i);
  return s;
}

int main(void) {
  acc = mul(sum(6), 3);
  return (int)acc;
}
