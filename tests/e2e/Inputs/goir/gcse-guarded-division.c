/* Divides in loops behind tests for a nonzero divisor; b and ub stay 0, so a division moved ahead
   of its test would divide by zero. */
unsigned char a = 9, b, r;
unsigned ua = 9, ub, ur;

void rem_guarded(void) {
  int i;
  for (i = 0; i < 3; i++)
    if (b) r += a % b;
}

void div_guarded(void) {
  int i;
  for (i = 0; i < 3; i++) {
    if (ub) ur += ua / ub;
    else ur += 2;
  }
}

void div_by_constant(void) {
  int i;
  for (i = 0; i < 3; i++)
    if (b) r += a / 3;
}

int main(void) {
  rem_guarded();
  div_guarded();
  div_by_constant();
  return r + ur;
}
