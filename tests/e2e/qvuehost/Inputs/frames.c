/* Three calls deep with arguments, a struct, an array and a pointer to stop in.
   frames.elf is made from it with:
     sdcc -mstm8 --out-fmt-elf --debug frames.c -o frames.elf */
struct pair {
  unsigned char tag;
  int a[3];
};

struct pair s = {7, {10, 20, 30}};
int g;
int *p = &s.a[1];

static int inner(int c) {
  int r = c * 2;
  g = r;
  return r;
}

int middle(unsigned char b, int k) {
  return inner(b + k) + 1;
}

int outer(int a) {
  int m = middle((unsigned char)a, 4);
  return m - a;
}

int main(void) {
  int x = 300;
  x = outer(x);
  g = x;
  return 0;
}
