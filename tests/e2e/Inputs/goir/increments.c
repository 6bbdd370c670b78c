/* Steps of pointers and counters next to the accesses that use them: the shapes increment
   folding takes and some it must leave, with main adding up what each computes. */
int seen[8];
int count;

void copy(char *d, const char *s, int n) {
  while (n-- > 0) *d++ = *s++;
}

int pairs(int *p, int n) {
  int s = 0;
  while (n-- > 0) {
    int x = *p;
    int y = *(p + 1);
    p = p + 2;
    s += x * 3 + y;
  }
  return s;
}

int backwards(int *p, int n) {
  int s = 0;
  while (n-- > 0) {
    s = s * 2 + *p;
    p = p - 1;
  }
  return s;
}

void fill(int *p, int n) {
  while (n-- > 0) {
    p = p + 1;
    *p = n;
  }
}

#pragma inline=never
void note(int v) { seen[v & 7] += v; }

void record(int n) {
  int k = 0;
  while (n-- > 0) note(count++);
  while (k < 6) note(k++);
}

#pragma inline=never
void peek(int v) { seen[v & 7] += count; }
void unseen(int v);

/* A step after a call of a routine that reads the counter, or may: the unit does not define
   unseen, which the run never calls. */
void recount(int n) {
  while (n-- > 0) {
    peek(count);
    count++;
  }
}
void handed(int n) {
  while (n-- > 0) {
    unseen(count);
    count++;
  }
}

int skipped(int *p) {
  int x = *p;
  int y = *(p + 2);
  p = p + 2;
  return x - y + *p;
}

int main(void) {
  char from[6] = {1, 2, 3, 4, 5, 6};
  char to[6] = {0};
  int numbers[9] = {4, -3, 7, 10, 2, -8, 5, 1, 6};
  int r;
  copy(to, from, 6);
  r = to[0] + to[5] * 7;
  r += pairs(numbers, 4);
  r += backwards(numbers + 8, 5);
  fill(numbers, 5);
  r += numbers[1] * 11 + numbers[5];
  record(12);
  recount(5);
  r += seen[3] + seen[4] * 13 + count;
  r += skipped(numbers);
  return r;
}
