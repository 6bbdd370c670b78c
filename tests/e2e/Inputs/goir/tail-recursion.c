/* Calls of a function to itself: returned at once (directly, or through a copy of the
   result, with the arguments swapped), multiplied before it is returned, in a function
   whose local's address is handed out, with more arguments than the function has, and with
   another statement between the call and the return. */
void keep(int *p);
int kept;
void keep(int *p) { kept += *p; }
static int count(int n, int acc) { if (n == 0) return acc; return count(n - 1, acc + n); }
static int viacopy(int n) { int r; if (n <= 1) return 1; r = viacopy(n - 1); return r; }
static int swap(int a, int b) { if (a <= 0) return b; return swap(b - 1, a); }
static int product(int n) { if (n <= 1) return 1; return n * product(n - 1); }
static int addressed(int n) { int k = n; keep(&k); if (n <= 0) return k; return addressed(n - 1); }
static int noted(int n) { int r; if (n <= 0) return 1; r = noted(n - 1); kept += r; return r; }
static int extra(a) int a; { if (a <= 0) return 7; return extra(a - 1, 5); }
int main(void) { return count(10, 0) + viacopy(5) + swap(5, 2) + product(4) + addressed(3) + extra(2) + noted(3) + kept; }
