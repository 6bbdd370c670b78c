/* A member function defined outside its class, with a #pragma optimize the optimizer warns
   about unless OWN_DEFAULT is defined. */
struct S {
  int twice(int x);
};
#ifndef OWN_DEFAULT
#pragma optimize=low foo
#endif
int S::twice(int x) { return x + x; }
