/* Function templates that using-declarations bring in, at file scope and in a block: alone,
   beside a routine of their namespace, beside a routine declared after them in the scope
   that names them. main returns 4 + 6 + 20 + 3 + 18 + 1001 + 14 + 3 = 1069 (0x042D), as the
   host C++ compiler's build does. */
namespace Units {
template <class T> T twice(T x) { return x + x; }
int twice(int x, int y) { return x * y; }
template <class T> T thrice(T x) { return x * 3; }
template <class T> T thrice(T x, T y) { return x * y * 3; }
template <class T> T same(T x) { return x; }
}  // namespace Units

using Units::twice;
using Units::thrice;
long thrice(long x) { return x + 1000; }
using Units::same;
int same(int x) { return x + 1; }

int block() {
  using Units::twice;
  return twice(7);
}

int main() {
  return twice(2) + int(twice<long>(3L)) + twice(4, 5) + thrice(1) + thrice(2, 3) + int(thrice(1L)) + block() +
         same(2);
}
