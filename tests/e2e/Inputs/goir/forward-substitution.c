/* The forward substitution test's functions: values that move into their one reader (within
   a block, into both arms of a branch, a global's store included), and what stays: a call's
   result read twice, volatile reads in their order. */
int g;
volatile int port;
int f(int a) { return a + 1; }

int twice(int a, int b) { int t = a + b; int x = t * 2; g = x; return x; }
int call_twice(int a) { int t = f(a); return t + t; }
int volatile_pair(void) { int t = port; int u = port; return t - u; }
int arms(int c) {
  int t;
  if (c) t = 1; else t = 2;
  int x = t;
  g = x;
  return x;
}
void arms_global(int c) {
  int t;
  if (c) t = 3; else t = 4;
  g = t;
}

int main(void) {
  port = 5;
  int r = twice(1, 2) + call_twice(3) + volatile_pair() + arms(0) + arms(1);
  arms_global(1);
  return r + g;
}
