/* Parameters arriving in X and Y read only after something else needed those registers: a
   call's arguments, a second call's, swapped arguments, and a call through a pointer with the
   other parameters as arguments. */
int sub(int a, int b) { return a - b; }
int later(int a, int b) {
  int r = sub(1, 2);
  return b + r;
}
int square(int v) { return v * v; }
int squares(int a, int b) { return square(a) + square(b); }
int swapped(int a, int b) { return sub(b, a); }
int apply(int (*f)(int, int), int a, int b) { return f(a, b); }

int main(void) { return apply(sub, later(3, 20), 4) + squares(1, 2) + swapped(7, 3); }
