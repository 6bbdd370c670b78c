// Names of instances written with all their arguments and no target type: discarded,
// compared with null and with a pointer, passed to an ellipsis (the name and its address).
template<class T> int f(T) { return 1; }
template<class T> T make() { return T(7); }
int f(long);
int pass(int n, ...) { return n; }
int main() {
  (void)f<int>;
  int r = f<int> == 0 ? 100 : 1;          // 1
  r += (f<char> != 0) + (&f<long> != 0);  // 2
  r += pass(10, f<int>);                  // 10
  r += pass(20, &f<int>);                 // 20
  int (*p)(char) = 0;
  r += (p == f<char>) ? 100 : 2;          // 2
  r += make<int>();                       // 7
  return r;                               // 42
}
