/* Associative expressions in loops whose operands stay unchanged over different regions. */
volatile int sink;
int table[64];
unsigned char bytes[64];

/* x + (i + z): x and z are the same on every trip, i is the counter. */
void grouped(int x, int z, int n) {
  for (int i = 0; i < n; i++) sink = x + (i + z);
}

/* The sum is the same on every trip of the inner loop (i changes only in the outer one). */
void invariant(int y, int z, int n) {
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) sink = i + y + z;
}

/* The offset k belongs next to the base, the constant outermost, the counter in between. */
int offsets(const unsigned char *p, int k, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += *(p + i + 4 + k);
  return s;
}

/* Already in order: the constant stays outermost. */
int kept(const unsigned char *p, int k, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += *(p + k + i + 4);
  return s;
}

/* One pointer addition: nothing to reorder. */
int single(int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += p[i];
  return s;
}

int main(void) {
  for (int i = 0; i < 64; i++) {
    table[i] = i * 3 + 1;
    bytes[i] = (unsigned char)(i * 7 + 2);
  }
  grouped(5, 7, 10);
  int r = sink;
  invariant(4, 9, 3);
  r += sink;
  r += offsets(bytes, 8, 10);
  r += kept(bytes, 6, 10);
  r += single(table, 10);
  sink = r;
  return r;
}
