// The array forms operator new[] and operator delete[] are declared like the other allocation and
// deallocation functions, globally and as class members, in C++ and Embedded C++ alike (they were
// refused with 828 "support for "new[]" and "delete[]" is disabled" although the array forms are
// on); their parameters are checked as the other forms' are (351, 354).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.ec 2>&1
// RUN: FileCheck --input-file=%t.ec --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

typedef unsigned short size_t;

static unsigned char arena[64];
static size_t used;

void *operator new[](size_t size) {
  void *block = &arena[used];
  used = (size_t)(used + size);
  return block;
}
void operator delete[](void *) {}

class Pool {
public:
  static void *operator new[](size_t size);
  static void operator delete[](void *block);
};

void *operator new[](int size, char);
// CHECK: array-allocation-functions.cpp",[[# @LINE - 1]]  Error[Pe351]: first parameter of allocation function must be of type "size_t"
void operator delete[](char *);
// CHECK: array-allocation-functions.cpp",[[# @LINE - 1]]  Error[Pe354]
