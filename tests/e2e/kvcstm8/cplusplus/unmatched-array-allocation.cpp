// A class's operator new[] that no operator delete[] of the class matches: when an element's
// constructor throws, nothing may give the block back, so new[] allocates through the class's
// function (the cookie written, as the destructor asks) and builds the elements in place by the
// routine that destroys the ones built before; no deallocation function is named.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --input-file=%t.lowered --implicit-check-not="Internal error" --implicit-check-not=__cxa_vec_new --implicit-check-not=_ZdaPv %s

typedef unsigned short size_t;
struct Cell {
  Cell();
  ~Cell();
  void* operator new[](size_t);
  void operator delete[](void*, int);
  int v;
};
Cell* make(int n) { return new Cell[n]; }

// The front end warns, as for any such allocation; the count is kept, the block of 2 * n plus
// the 4-byte cookie allocated, the element size and the count stored in front of the array.
// CHECK:       Warning[Pe830]: function "Cell::operator new[]" has no corresponding operator delete[]
// CHECK-LABEL: function _Z4makei(int)
// CHECK:       (store unsigned short var=[[COUNT:v[0-9]+]] {{.*}} (load int var=v1
// CHECK-SAME:  Cell::_ZN4CellnaEt(size_t)) (arg unsigned short (argend void) (add unsigned short (mul unsigned short (load unsigned short var=[[COUNT]] {{.*}}) (const unsigned short 2)) (const unsigned short 4))
// CHECK-SAME:  (const short 2))) (const unsigned short 2))
// CHECK-SAME:  (const unsigned short 1)) (const short 2))) (load unsigned short var=[[COUNT]]
// CHECK-SAME:  __cxa_vec_ctor) {{.*}}Cell::_ZN4CellD1Ev{{.*}}Cell::_ZN4CellC1Ev{{.*}}(const unsigned short 2)) (load unsigned short var=[[COUNT]]
// CHECK:       Errors: none
