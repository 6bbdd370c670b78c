/* Words added to, subtracted from and compared with a register straight from memory: a near
   global, a tiny one, a word through a pointer, a word in the frame and one beyond a byte
   offset's reach; each check adds 1 when the value comes out right. */
int g = 1000;
int w[2] = {3, 1000};
__tiny int t = -7;

int add_near(int x) { return x + g; }
int sub_near(int x) { return x - g; }
int add_tiny(int x) { return x + t; }
int sub_tiny(int x) { return x - t; }

void fill(int *p, int n) { for (int i = 0; i < n; ++i) p[i] = 100 * (i + 1); }

int frame_add(int x) {
  int a[3];
  fill(a, 3);
  return x + a[1];
}
int frame_sub(int x) {
  int a[3];
  fill(a, 3);
  return x - a[2];
}
/* The two words lie beyond 255 bytes of the stack pointer. */
int far_frame(int x, int y) {
  char pad[300];
  fill((int *)pad, 150);
  return (x + ((int *)pad)[140]) - (((int *)pad)[145] - y);
}

int less_near(int x) { return x < g; }
int at_least_tiny(unsigned x) { return x >= (unsigned)t; }
int equal_at(int x, const int *p) { return x == p[1]; }
int below_frame(int x) {
  int a[3];
  fill(a, 3);
  return a[1] > x;
}

int main(void) {
  int r = 0;
  r += add_near(24) == 1024;
  r += sub_near(24) == -976;
  r += add_tiny(24) == 17;
  r += sub_tiny(24) == 31;
  r += frame_add(5) == 205;
  r += frame_sub(5) == -295;
  r += far_frame(5, 3) == -492;
  r += less_near(999) + !less_near(1000);
  r += at_least_tiny(0xFFF9u) + !at_least_tiny(5);
  r += equal_at(1000, w) + !equal_at(3, w);
  r += below_frame(199) + !below_frame(200);
  return r; /* 15 */
}
