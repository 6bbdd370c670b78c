// GNU statement expressions of scalar values in a constructor's initializers.
int twice(int n) { return 2 * n; }

struct U {
  int k;
  int j;
  U(int n);
  U(long n);
};

// Read after a routine that ends in a return: the initializers are reached all the same.
U::U(int n) : k(({ int i = n; i + 1; })), j(n) {}

// Inside a function try block the last statement still gives the value.
U::U(long n) try : k(({ int i = int(n); i * 3; })), j(0) {} catch (...) {}
