// A program's own global operator new and delete, array forms, nothrow and sized ones replace
// the library's: each is a global definition of the unit although no code of the unit names it
// (the library's array construction and destruction call them), at both levels, with
// exceptions and without.
// RUN: for o in -On -Ohz; do for e in --no_exceptions ""; do \
// RUN:   kvcstm8 --c++ $e $o --code_model=small %s -o %t.o > /dev/null && \
// RUN:   llvm-readelf -s %t.o | FileCheck %s || exit 1; done; done

typedef unsigned short size_t;
namespace std { struct nothrow_t {}; }
extern "C" void* malloc(size_t);
extern "C" void free(void*);

void* operator new(size_t size) { return malloc(size); }
void* operator new[](size_t size) { return malloc(size); }
void operator delete(void* block) throw() { free(block); }
void operator delete[](void* block) throw() { free(block); }
void* operator new(size_t size, const std::nothrow_t&) throw() { return malloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) throw() { return malloc(size); }
void operator delete(void* block, size_t) throw() { free(block); }
void operator delete[](void* block, size_t) throw() { free(block); }

// CHECK-DAG: GLOBAL {{.*}} _Znwt{{$}}
// CHECK-DAG: GLOBAL {{.*}} _Znat{{$}}
// CHECK-DAG: GLOBAL {{.*}} _ZdlPv{{$}}
// CHECK-DAG: GLOBAL {{.*}} _ZdaPv{{$}}
// CHECK-DAG: GLOBAL {{.*}} _ZnwtRKSt9nothrow_t{{$}}
// CHECK-DAG: GLOBAL {{.*}} _ZnatRKSt9nothrow_t{{$}}
// CHECK-DAG: GLOBAL {{.*}} _ZdlPvt{{$}}
// CHECK-DAG: GLOBAL {{.*}} _ZdaPvt{{$}}
