/* peer: none (C++) */
// Routines whose address is taken and which are also called directly: instances of a function
// template (with "&" and without), an inline routine converted without "&", one of two
// overloads chosen by the pointer's type, a static member function. Once the direct calls are
// expanded, the calls through the pointers still need the routines.
#include "harness.h"

int seven() { return 7; }
template<class T> int run() { return seven() + int(sizeof(T)); }
inline int eight() { return seven() + 1; }
inline int pick() { return 5; }
inline int pick(int v) { return v; }
struct S {
  static int get() { return 4; }
};

int main(void) {
  int (*with_address)() = &run<char>;
  int (*converted)() = run<long>;
  int (*designator)() = eight;
  int (*chosen)() = &pick;
  int (*member)() = S::get;
  printf("instance %d %d %d %d\n", with_address(), run<char>(), converted(), run<long>());
  printf("inline %d %d %d %d\n", designator(), eight(), chosen(), pick(3));
  printf("member %d %d\n", member(), S::get());
  return 0;
}
