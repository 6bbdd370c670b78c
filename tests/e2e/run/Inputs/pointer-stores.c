/* Words stored through pointers kept in memory, at a short (__tiny) and at a long address,
   each pointer stepped between stores so that every store reads it anew; main returns a
   checksum of the targets. */
int target[8];
int *gp = &target[1];
int * __tiny tp = &target[4];

void put(int v) { *gp = v; }
void put_sum(int v, int w) { *tp = v + w; }
void fill(int n) {
  int i;
  for (i = 0; i < n; ++i) {
    *gp = i * 3 + 1;
    *tp = (int)(0x1000 - i);
    ++gp;
    ++tp;
  }
}

int main(void) {
  int i, sum = 0;
  put(0x1234);
  put_sum(0x100, 0x23);
  gp = &target[0];
  tp = &target[5];
  fill(3);
  for (i = 0; i < 8; ++i) sum = sum * 5 + target[i];
  return sum;
}
