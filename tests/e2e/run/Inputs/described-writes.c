/* A routine that "#pragma function_effects" says touches no state still writes what its
   arguments point at: a local through its address, an array element through a pointer the
   caller holds, and a global through a pointer the caller was given. main returns
   0x30 + 0x05 + 0x40. */
#pragma function_effects = no_state, no_errno, no_read(1)
void put(int *p, int v);

int table[3];
int global;

#pragma inline = never
void put(int *p, int v) { *p = v; }

#pragma inline = never
int through(int *q) {
  global = 2;
  put(q, 0x40);
  return global;
}

int main(void) {
  int x = 1;
  int *q = &table[1];
  table[1] = 2;
  put(&x, 0x30);
  put(q, 0x05);
  return x + table[1] + through(&global);
}
