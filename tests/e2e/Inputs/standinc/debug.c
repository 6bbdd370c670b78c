/* Functions with parameters, locals, inner blocks and a static local. */
struct pair { int first; long second; };
int total;

int add(int a, int b) {
  int sum = a + b;
  total = sum;
  return sum;
}

long scaled(struct pair* p, unsigned char factor) {
  long result = p->second;
  {
    int step = factor;
    result = result * step;
  }
  {
    total = 1;
  }
  return result + p->first;
}

void count(void) {
  static int calls;
  calls = calls + 1;
}
