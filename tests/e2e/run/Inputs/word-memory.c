/* Words added to and subtracted from a register straight from memory: a near global, a tiny
   one, a word in the frame and one beyond a byte offset's reach; each check adds 1 when the
   value comes out right. */
int g = 1000;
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

int main(void) {
  int r = 0;
  r += add_near(24) == 1024;
  r += sub_near(24) == -976;
  r += add_tiny(24) == 17;
  r += sub_tiny(24) == 31;
  r += frame_add(5) == 205;
  r += frame_sub(5) == -295;
  r += far_frame(5, 3) == -492;
  return r; /* 7 */
}
