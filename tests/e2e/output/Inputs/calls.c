/* Direct and indirect calls, and a local that keep may change through its address. */
int twice(int x);
int (*chosen)(int);

int direct(int a) { return twice(a) + 1; }

int through(int (*f)(int), int a) { return f(a); }

int passing(void) { return through(twice, 3); }

void keep(int *p);
int taking(int a) {
  int v = a;
  keep(&v);
  return v + a;
}
