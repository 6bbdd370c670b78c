/* Register variables written and never read again, then loops that fill arrays of pointers
   through a live index: the written ones end at their stores, and an address made from the
   index is a value of its own, never the index's register. 9 + 9, then 2 ticks. */
long g = 4;
volatile unsigned ticks = 1;
long table[7] = {0, 1, 2, 3, 4, 5, 9};

int indexed(void) {
  long *p[7];
  int i;
  for (i = 0; i < 7; i++) p[i] = &table[6];
  return (int)(*p[2] + *p[6]);
}

int fill(long unused) {
  long *a = &g;
  long *b = &g;
  long local[7][3][2] = {{{0, 0}, {1, 1}}, {{2, 2}}, {{3, 3}}, {{4, 4}}, {{5, 5}}, {{6, 6}}, {{7, 7}, {8, 9}}};
  long *c = &g;
  long *d = &local[3][2][0];
  long *p[7];
  int i;
  for (i = 0; i < 7; i++) p[i] = &local[6][1][1];
  ++ticks;
  return (int)(*p[2] + *p[6]);
}

int main(void) { return indexed() + fill(1) + ticks; }
