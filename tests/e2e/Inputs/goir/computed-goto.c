/* GNU computed gotos through static tables: of label addresses, and of label address
   differences added to a base label. */
int by_table(int i) {
  static void *const table[] = {&&second, &&first};
  goto *table[i & 1];
first:
  return 1;
second:
  return 2;
}

int by_offset(int i) {
  static const int offsets[] = {&&one - &&zero, &&zero - &&zero};
  goto *(&&zero + offsets[i & 1]);
zero:
  return 0;
one:
  return 1;
}

/* A table in an inner block, and one whose label the body also takes. */
int in_block(int i) {
  {
    static void *const inner[] = {&&b, &&a};
    goto *inner[i & 1];
  }
a:
  return 3;
b:
  return 4;
}

int shared(int i) {
  void *p = &&x;
  static void *const both[] = {&&y, &&x};
  if (i) p = both[i & 1];
  goto *p;
x:
  return 5;
y:
  return 6;
}
