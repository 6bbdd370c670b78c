// A member function selected through an object may only be called: cast in cast or functional
// notation (to void, to a pointer to a function, to an integer, to a reference, virtual or not,
// through a pointer, overloaded) it is 300, once, and the cast says nothing more (each ended in
// an internal error). A call of the cast's result is no second fault.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct A {
  int f();
  virtual int v();
  int g(int);
  int g(long);
};
typedef int (*PF)();
A a;
A *pa;

void casts() {
  (void)a.f;
  // CHECK: bound-function-casts.cpp",[[@LINE-1]]  Error[Pe300]: a pointer to a bound function may only be used to call the function
  PF p = (PF)a.v;
  // CHECK: bound-function-casts.cpp",[[@LINE-1]]  Error[Pe300]
  int i = (int)pa->f + 1;
  // CHECK: bound-function-casts.cpp",[[@LINE-1]]  Error[Pe300]
  int &r = (int &)a.f;
  // CHECK: bound-function-casts.cpp",[[@LINE-1]]  Error[Pe300]
  p = PF(a.g);
  // CHECK: bound-function-casts.cpp",[[@LINE-1]]  Error[Pe300]
  ((PF)a.f)();
  // CHECK: bound-function-casts.cpp",[[@LINE-1]]  Error[Pe300]
  p();
}
// CHECK: Errors: 6
