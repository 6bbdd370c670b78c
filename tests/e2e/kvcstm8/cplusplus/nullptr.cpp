// nullptr in C++0x: the zero of std::nullptr_t, as large as a pointer to void in the default
// data memory (two bytes), a null pointer constant for pointers and pointers to members, and
// equal to itself and to a literal zero. It is no integer, no bool and meets no other
// integer. In C++ without C++0x it is an ordinary name.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++0x %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DCPLUSPLUS %s > %t.cpp 2>&1
// RUN: FileCheck --check-prefix=CPP --input-file=%t.cpp --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++0x -DVALID_ONLY %s > %t.ir 2>&1
// RUN: FileCheck --check-prefix=IR --input-file=%t.ir %s

#ifdef CPLUSPLUS
int* named = nullptr;
// CPP: nullptr.cpp",[[@LINE-1]]  Error[Pe020]: identifier "nullptr" is undefined
#else

struct A { int m; void f(); };
int* p = nullptr;
const char* text = nullptr;
void (*routine)(int) = nullptr;
int A::*member = nullptr;
void (A::*member_function)() = nullptr;
typedef decltype(nullptr) null_type;
null_type kept = nullptr;
int* from_object = kept;
typedef char literal_size[sizeof(nullptr) == 2 ? 1 : -1];
typedef char type_size[sizeof(null_type) == sizeof(void*) ? 1 : -1];
// c ? q : nullptr has the pointer's type.
typedef char conditional_size[sizeof(true ? p : nullptr) == sizeof(int*) ? 1 : -1];

bool is_null(int* q) { return q == nullptr; }
bool is_set(int* q) { return nullptr != q; }
bool zero_is_null() { return nullptr == 0; }
bool null_is_null() { return nullptr == nullptr; }
// Two null pointer constants order as equal, on either side.
bool zero_orders() { return (nullptr <= 0) == (0 <= nullptr); }
bool no_member() { return member == nullptr; }
int* either(bool c, int* q) { return c ? q : nullptr; }
// IR-LABEL: function _Z7is_nullPi
// IR:         return (eq bool (load int * var=v1 off=0 (varaddr int ** v1)) (const int * 0))
// IR-LABEL: function _Z12zero_is_nullv
// IR:         return (const bool 1)
// IR-LABEL: function _Z12null_is_nullv
// IR:         return (const bool 1)
// An object of std::nullptr_t is a pointer to void once lowered: read, written and passed as one.
int* read_object() { return kept; }
null_type pass_object(null_type n) { return n; }
null_type write_object() {
  null_type n = kept;
  n = nullptr;
  return pass_object(n);
}
bool compare_object(int* q) { return q == kept && kept == nullptr; }
// IR-LABEL: function _Z11read_objectv
// IR:         return (conv int * flag=1 (load void * var=v1 off=0 (varaddr void ** v1)))
// IR-LABEL: function _Z11pass_objectDn(void *)
// IR:         return (load void * var=v1 off=0 (varaddr void ** v1))
// IR-LABEL: function _Z12write_objectv
// IR:         expr (store void * var=v2 off=0 (varaddr void ** v2) (load void * var=v1 off=0 (varaddr void ** v1)))
// IR-NEXT:    sync Expression
// IR-NEXT:    expr (store void * var=v2 off=0 (varaddr void ** v2) (const void * 0))
// IR:         return (fcall void * {{.*}}_Z11pass_objectDn(void *)) (arg void * (argend void) (load void * var=v2 off=0 (varaddr void ** v2))))
// IR-LABEL: function _Z14compare_objectPi
// IR:         return (land bool (eq bool (load int * var=v1 off=0 (varaddr int ** v1)) (conv int * flag=1 (load void * var=v2 off=0 (varaddr void ** v2)))) (eq bool (load void * var=v2 off=0 (varaddr void ** v2)) (const void * 0)))

#ifndef VALID_ONLY
int integer = nullptr;
// CHECK: nullptr.cpp",[[@LINE-1]]  Error[Pe144]: a value of type "std::nullptr_t" cannot be used to initialize an entity of type "int"
int sum = nullptr + 1;
// CHECK: nullptr.cpp",[[@LINE-1]]  Error[Pe849]: expression must have arithmetic, enum, or pointer type
bool one = nullptr == 1;
// CHECK: nullptr.cpp",[[@LINE-1]]  Error[Pe042]: operand types are incompatible ("std::nullptr_t" and "int")
// A pointer to a member is never ordered, whichever side nullptr is on.
bool member_after = nullptr < &A::m;
// CHECK: nullptr.cpp",[[@LINE-1]]  Error[Pe849]: expression must have arithmetic, enum, or pointer type
bool member_before = &A::m < nullptr;
// CHECK: nullptr.cpp",[[@LINE-1]]  Error[Pe849]: expression must have arithmetic, enum, or pointer type
#endif
#endif
