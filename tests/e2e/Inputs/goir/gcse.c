/* The global CSE test's functions: one product in both arms of a branch, the same product
   with a volatile read in it, the same with a call in it, and a product of two statics. */
int a[10];
int x, y;
volatile int port;
static int j, k;
int h(int v) { return v + 1; }

void arms(int c, int i) {
  if (c) x = a[i] * 3; else y = a[i] * 3;
}
void arms_volatile(int c) {
  if (c) x = port * 3; else y = port * 3;
}
void arms_call(int c, int i) {
  if (c) x = h(i) * 3; else y = h(i) * 3;
}
void arms_static(int c) {
  if (c) x = j * k; else y = j * k;
}

int main(void) {
  for (int i = 0; i < 10; ++i) a[i] = i + 1;
  port = 2;
  arms(1, 4);
  arms(0, 5);
  arms_volatile(1);
  arms_volatile(0);
  arms_call(1, 6);
  j = 3;
  k = 5;
  arms_static(0);
  return x + y;
}
