// The qualifiers of a parameter itself are no part of its routine's type: a definition taking a
// `const int` or a `const` class by value has the name a call in another unit gives it from a
// declaration without them (qualifiers below the top, `const int*`, stay).
// RUN: goirc --no_wrap_diagnostics --c++ --no_exceptions %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out %s --implicit-check-not="Internal error"

struct Plain {
  int a;
};
struct Owned {
  int a;
  ~Owned();
};
int scalar(const int b) { return b; }
int plain(const Plain p) { return p.a; }
int owned(volatile Owned o) { return o.a; }
int pointed(const int* const p) { return *p; }

// CHECK: function _Z6scalari(int const)
// CHECK: function _Z5plain5Plain(Plain const)
// CHECK: function _Z5owned5Owned(Owned volatile *)
// CHECK: function _Z7pointedPKi(int const *const)
// CHECK: Errors: none
