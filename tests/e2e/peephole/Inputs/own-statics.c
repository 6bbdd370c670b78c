/* Statics that one function alone uses: each function answers the value its static held and
   stores a new one. Every value `small` and `again` can hold fits a byte, not so for `large`
   (300). */
static int small;
static int large;
static int again;

int swap_small(int k) {
  int old = small;
  if (k == 1)
    small = 1;
  else if (k == 2)
    small = 2;
  else
    small = 0;
  return old;
}
int count_large(int k) {
  int seen = large;
  switch (k) {
  case 1: large = 1; break;
  case 2: large = 300; break;
  default: large = 0;
  }
  return seen;
}
/* The call between the first store and the load may store 48. */
int nested(int k) {
  again = 1;
  if (k) nested(k - 1);
  int seen = again & 0x30;
  again = 0x30;
  return seen;
}
int main(void) {
  int r = swap_small(2) + swap_small(1) * 3 + swap_small(0) * 5;
  r += count_large(2) + count_large(1) + count_large(0) * 7;
  return r + nested(1) * 13;
}
