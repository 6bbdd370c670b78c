// Explicit template arguments and partial ordering at run time: each call's value tells which
// template and which instance ran.
typedef unsigned char uint8_t;
template<class T> T clamp(T v, T lo, T hi) { return v < lo ? lo : v > hi ? hi : v; }
template<class T, class U> T convert(U u) { return T(u); }
template<class T> T make() { return T(7); }
template<class T> int which(T) { return 1; }
template<class T> int which(T*) { return 2; }
template<class T> int which(const T*) { return 3; }
int routine(int) { return 10; }
template<class T> int routine(T) { return 20; }
struct Wrap { typedef int type; };
template<class T> int has_type(typename T::type*) { return 30; }
template<class T> int has_type(...) { return 40; }
int main() {
  int x = 0, big = 300;
  const int cx = 0;
  uint8_t wrapped = clamp<uint8_t>(big, 2, 6);  // 300 becomes 44 first: clamped to 6
  int sum = wrapped;                            // 6
  sum += convert<uint8_t>(257);                 // 1
  sum += make<int>();                           // 7
  sum += which(1) + which(&x) + which(&cx);     // 1 + 2 + 3
  sum += routine(1) + routine<>(1);             // 10 + 20
  sum += has_type<Wrap>(0) + has_type<int>(0);  // 30 + 40
  return sum;                                   // 120
}
