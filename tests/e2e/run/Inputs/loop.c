/* A loop whose entry jumps forward to its test, over register variables. */
int sum(int n) {
  int s = 0;
  while (n) {
    s += n;
    --n;
  }
  return s;
}
int main(void) { return sum(4); }
