/* Statics a function stores only small values in: the value they start with is read before the
   first store, and a start value that needs the whole type (1000) is kept in full. */
static int five = 5;
static int thousand = 1000;
static int unset;

int swap_five(int k) {
  int old = five;
  five = k & 1;
  return old;
}
int swap_thousand(int k) {
  int old = thousand;
  thousand = k & 1;
  return old;
}
int swap_unset(int k) {
  int old = unset;
  unset = k % 3;
  return old;
}
int main(void) {
  int r = swap_five(2) + swap_thousand(3);
  r += swap_five(1) * 16 + swap_thousand(0) * 32 + swap_thousand(0) * 64;
  r += swap_unset(5) + swap_unset(7) * 128 + swap_unset(2) * 256;
  return r;
}
