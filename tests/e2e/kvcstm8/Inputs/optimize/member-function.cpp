/* Member functions defined outside and inside their class, with a #pragma optimize the
   optimizer warns about unless OWN_DEFAULT is defined; INSIDE_ONLY leaves out the first. */
#ifndef INSIDE_ONLY
struct S {
  int twice(int x);
};
#ifndef OWN_DEFAULT
#pragma optimize=low foo
#endif
int S::twice(int x) { return x + x; }
#endif

struct T {
#ifndef OWN_DEFAULT
#pragma optimize=low bar
#endif
  int thrice(int x) { return x + x + x; }
};
int use(T& t) { return t.thrice(1); }
