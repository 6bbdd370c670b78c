/* peer: none (C++0x) */
// Return types written after the parameters: one naming them through decltype (a char sum is
// an int, an int plus a long a long), a pointer to a function returned, a pointer declared
// with one, a const member and a member defined outside its class, members of a class
// template, and function templates called with deduced and written arguments.
#include "harness.h"

auto add(int a, long b) -> decltype(a + b) { return a + b; }
auto sum(char a, char b) -> decltype(a + b) { return a + b; }
auto seven() -> int { return 7; }
auto eight() -> int { return 8; }
auto chooser(int which) -> int (*)() { return which ? seven : eight; }
auto (*held)() -> int = eight;

struct Counter {
  auto get() const -> long { return value; }
  auto twice(int x) -> int;
  long value;
};
auto Counter::twice(int x) -> int { return 2 * x + int(value); }

template<class T> struct Box {
  auto get() const -> T { return value; }
  auto set(T v) -> Box&;
  T value;
};
template<class T> auto Box<T>::set(T v) -> Box& { value = v; return *this; }

template<class T> auto widen(T t) -> long { return t + 100000L; }

int main(void) {
  Counter counter = {40};
  printf("decltype %ld %d %d\n", add(30000, 70000L), sum(100, 100), int(sizeof(sum(1, 2))));
  printf("pointers %d %d %d\n", chooser(1)(), chooser(0)(), held());
  Box<long> box = {1};
  printf("members %ld %d %ld\n", counter.get(), counter.twice(3), box.set(70000L).get());
  printf("templates %ld %ld\n", widen(5), widen<char>(6));
  return 0;
}
