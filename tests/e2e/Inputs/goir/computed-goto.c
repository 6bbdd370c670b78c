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
