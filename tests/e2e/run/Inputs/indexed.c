/* Arrays indexed by a computed index: a table of functions in flash, a local array. */
int add(int a, int b) { return a + b; }
int sub(int a, int b) { return a - b; }
int (*const ops[2])(int, int) = {add, sub};
int main(void) {
  int values[3];
  int s = 0;
  int i;
  for (i = 0; i < 3; ++i) values[i] = i + 1;
  for (i = 0; i < 2; ++i) s += ops[i](7, 3);
  return s + values[2];
}
