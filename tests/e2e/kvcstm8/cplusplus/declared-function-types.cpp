// A declared function's type is the type-id's under a pointer too, in the code models whose
// functions have the default function pointer's memory. In the medium code model a function
// is __far_func and a function pointer names __huge_func, so there the two pointer types
// differ, as the target's defaults say.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++0x --code_model=small %s > %t.small 2>&1
// RUN: FileCheck --input-file=%t.small --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++0x --code_model=large %s > %t.large 2>&1
// RUN: FileCheck --input-file=%t.large --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++0x --code_model=medium %s > %t.medium 2>&1
// RUN: FileCheck --check-prefix=MEDIUM --input-file=%t.medium %s
// CHECK: Errors: none

template <typename T, typename U> struct same { enum { v = -1 }; };
template <typename T> struct same<T, T> { enum { v = 1 }; };
#define CAT2(a, b) a##b
#define CAT(a, b) CAT2(a, b)
#define SAME(a, b) typedef char CAT(deduced_, __LINE__)[same<a, b>::v]

int fn(int);
SAME(decltype(fn), int (int));
SAME(decltype(fn)*, int (*)(int));
// MEDIUM: declared-function-types.cpp",[[@LINE-1]]  Error[Pe094]: the size of an array must be greater than zero
auto pointer = fn;
SAME(decltype(pointer), int (*)(int));
// MEDIUM: declared-function-types.cpp",[[@LINE-1]]  Error[Pe094]: the size of an array must be greater than zero
// MEDIUM: Errors: 2
