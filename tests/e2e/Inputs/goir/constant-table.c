/* The function names only the table; the table's initializer holds the address of a static
   object that the function never names itself. */
static int hidden;
static int *const table[] = {&hidden};

int through_the_table(int *p) {
  *p = 1;
  return table[0] != 0;
}
