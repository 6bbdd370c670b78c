/* Accesses through one pointer at offsets beyond a small indexed reach, and reads of fixed
   addresses close to each other: what pointer-add rewriting gives shared bases. */
struct big {
  int a[12];
};

#pragma inline=never
int sum(struct big *p) { return p->a[1] + p->a[5] + p->a[6] + p->a[9]; }

#pragma inline=never
void fill(struct big *p) {
  p->a[2] = 3;
  p->a[7] = 5;
  p->a[8] = p->a[2] + p->a[7];
}

int main(void) {
  static struct big b = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
  fill(&b);
  return sum(&b) + b.a[8];
}
