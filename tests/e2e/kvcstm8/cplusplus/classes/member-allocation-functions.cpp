// A class's operator new and operator delete are its static members, "static" written or not,
// and follow the rules of the nonmember ones: the size type first (351), void * first for a
// deallocation function (354), not nothing (345) nor "..." alone (559); virtual is refused as for
// any static member (314). With nothing checked a deallocation function without parameters
// ended in an assertion when a virtual destructor looked for it. Well-formed ones are used.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

typedef unsigned short size_t;
struct Owner { virtual ~Owner() {} void operator delete(); };
// CHECK: member-allocation-functions.cpp",[[@LINE-1]]  Error[Pe345]: too few parameters for this operator function
struct Wrong {
  void operator delete(int p);
  // CHECK: member-allocation-functions.cpp",[[@LINE-1]]  Error[Pe354]: first parameter of deallocation function must be of type "void *"
  int operator new(long n);
  // CHECK: member-allocation-functions.cpp",[[@LINE-1]]  Error[Pe351]: first parameter of allocation function must be of type "size_t"
  void* operator new[]();
  // CHECK: member-allocation-functions.cpp",[[@LINE-1]]  Error[Pe345]: too few parameters for this operator function
  void operator delete[](...);
  // CHECK: member-allocation-functions.cpp",[[@LINE-1]]  Error[Pe559]: ellipsis is not allowed in operator function parameter list
};
struct Virtual { virtual void* operator new(size_t n); };
// CHECK: member-allocation-functions.cpp",[[@LINE-1]]  Error[Pe314]: a static member function may not be virtual
struct Pooled {
  int v;
  void* operator new(size_t n);
  void operator delete(void* p);
  static void* operator new[](size_t n);
  void operator delete[](void* p, size_t n);
};
int use() {
  Pooled* one = new Pooled;
  delete one;
  Pooled* many = new Pooled[2];
  delete[] many;
  return 0;
}
// CHECK: Errors: 6
