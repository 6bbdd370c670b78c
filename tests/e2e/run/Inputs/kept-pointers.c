/* Words stored through and compared with words read through pointers kept in memory, at a
   short (__tiny) and at a long address, each pointer stepped between stores so that every
   store reads it anew; main returns a checksum of the targets and the compares. */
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

int below(int x) { return x < *gp; }
int same(int x) { return x == *tp; }

int main(void) {
  int i, sum = 0;
  put(0x1234);
  put_sum(0x100, 0x23);
  gp = &target[0];
  tp = &target[5];
  fill(3);
  for (i = 0; i < 8; ++i) sum = sum * 5 + target[i];
  gp = &target[1];
  tp = &target[5];
  for (i = 0; i < 8; ++i) sum += below(target[i]) << i;
  for (i = 0; i < 8; ++i) sum += same(target[i]) << (i + 8);
  return sum;
}
