/* peer: none (C++0x) */
// Packs of template arguments written for function templates: sizeof... of a type pack and of
// a value pack in the instances' bodies (empty, one element, several), a pack after an ordinary
// parameter, and a pack beside a parameter no template parameter names. The same arguments
// call the same instance.
#include "harness.h"

template<class... T> int count() { return sizeof...(T); }
template<int... N> int values() { return sizeof...(N); }
template<class T, class... Rest> int after_first() { return sizeof...(Rest) * 2 + 5; }
template<class... T> long widen(long v) { return v + sizeof...(T); }

int main(void) {
  printf("count %d %d %d %d\n", count<>(), count<int>(), count<int, char, long>(), count<int>());
  printf("values %d %d\n", values<>(), values<1, 2, 3>());
  printf("after %d %d\n", after_first<long>(), after_first<long, char, int>());
  printf("widen %ld\n", widen<char, int>(40));
  return 0;
}
