// Nontype template arguments and addresses of function template instances at run time: each
// value tells which instance ran, with which arguments.
template<int N, class T> T add(T x) { return x + N; }
template<char C, class T> T scale(T x) { return x * C; }
template<class T, int N> int count(T (&)[N]) { return N; }
template<int N> struct Size { char c[N]; };
template<class T> Size<sizeof(T) + 1> padded(T) { return Size<sizeof(T) + 1>(); }
template<class T> T twice(T x) { return x + x; }
template<class T> int which(T) { return 1; }
template<class T> int which(T*) { return 2; }
int routine(int) { return 10; }
template<class T> int routine(T) { return 20; }
int apply(int (*f)(int), int x) { return f(x); }
int main() {
  long grid[2][3];
  char text[5];
  int sum = add<3>(4) + add<-1>('b');           // 7 + 'a' (97)
  sum += scale<258>(3L);                        // 258 is 2 as a char: 6
  sum += count(grid) + count(text);             // 2 + 5
  sum += sizeof(padded('c'));                   // 2
  int (*doubler)(int) = twice;
  long (*long_doubler)(long) = &twice<long>;
  sum += doubler(5) + int(long_doubler(6L));    // 10 + 12
  int (*to_pointer)(char*) = which;
  sum += to_pointer(text);                      // 2
  sum += apply(routine, 0) + apply(routine<>, 0) + apply(twice, 8);  // 10 + 20 + 16
  return sum;                                   // 189
}
