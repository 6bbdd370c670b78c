// A unit with an unnamed namespace compiles to the same object each time, even a second later
// and after its source is touched: the namespace's name carries no time. Two sources of one
// name, each compiled in its own directory, still name their unnamed namespaces apart, so that
// their members do not meet when linked together.
// RUN: rm -rf %t && mkdir -p %t/a %t/b && cp %s %t/a/u.cpp && cp %s %t/b/u.cpp
// RUN: cd %t/a && kvcstm8 --c++ u.cpp -o u.o > /dev/null && cp u.o first.o
// RUN: sleep 1.2 && touch %t/a/u.cpp
// RUN: cd %t/a && kvcstm8 --c++ u.cpp -o u.o > /dev/null && cmp first.o u.o
// RUN: cd %t/b && kvcstm8 --c++ u.cpp -o u.o > /dev/null
// RUN: llvm-nm %t/a/u.o %t/b/u.o > %t/names
// RUN: FileCheck --input-file=%t/names %s

namespace {
int hidden = 3;
int twice(int x) { return x * 2 + hidden; }
}  // namespace
int visible(int y) { return twice(y); }

// CHECK: a/u.o:
// CHECK: _ZN28_GLOBAL__N__5_u_cpp_[[ID:[0-9a-f]{8}]]5twiceEi
// CHECK: _ZN28_GLOBAL__N__5_u_cpp_[[ID]]6hiddenE
// CHECK: b/u.o:
// CHECK-NOT: [[ID]]
// CHECK: _ZN28_GLOBAL__N__5_u_cpp_{{[0-9a-f]+}}5twiceEi
// CHECK-NOT: [[ID]]
