/* The dead code test's functions: stores nobody reads, a call and a volatile read whose
   values nobody needs, a branch around a dead store, a loop whose only effect is its exit,
   and a switch that leads only to dead code. */
int g;
volatile int port;
int f(int);

int dead_store(int a) { int t = a * 3; t = a + 1; return a; }
int keep_global(int a) { g = a; return a; }
int call_into_dead(int a) { int t = f(a); return a; }
int volatile_read(void) { int t = port; return 1; }
int branch_around(int a) { int t = 0; if (a > 2) t = a; return a; }
int dead_switch(int a) {
  int t = 0;
  switch (a) {
  case 1: t = 5; break;
  case 2: t = 7; break;
  }
  return a;
}
int loop_exit(int n) {
  int i = 0;
  int k = 0;
  while (i < n) { k = k + 2; i = i + 1; }
  return 0;
}

int main(void) {
  g = 0;
  return dead_store(1) + keep_global(2) + call_into_dead(3) + volatile_read() + branch_around(5) + dead_switch(2) +
         loop_exit(3) + g;
}
int f(int x) { g += x; return x; }
