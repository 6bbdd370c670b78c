/* Calls whose frames differ: a leaf with a local array, a function holding a larger array
   that calls it in a loop, a call through a pointer, a call with stack arguments, and a
   function that makes no call. No push depends on the data, so the deepest chain the records
   give is the depth a run reaches. */
int g;
int (*through)(int);

int leaf(int a, int b) {
  volatile char small[6];
  small[a & 3] = (char)b;
  return a + b + small[b & 3] + g;
}

int many(int a, int b, int c, int d, int e) { return a - b + c - d + e; }

int middle(int a) {
  volatile int table[12];
  for (int i = 0; i < 12; i++) table[i] = leaf(a, i);
  return table[a & 7] + many(a, 2, 3, 4, g);
}

int twice(int a) { return a + a; }

int top(void) { return middle(3) + through(2); }

int main(void) {
  through = twice;
  return top();
}
