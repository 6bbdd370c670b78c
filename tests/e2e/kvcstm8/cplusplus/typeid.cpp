// typeid: an lvalue of const std::type_info. Of a polymorphic object whose complete type the
// unit cannot tell (through a reference, a pointer or a call) the operand is evaluated and the
// run-time library reads the type from the object's table (__zrn_get_typeid of its address);
// of a non-polymorphic object, a polymorphic object declared here or a type, it is the type's
// own type information object. Before std::type_info is complete typeid is 693, in a constant
// expression 57, of an incomplete class 70, of a member named without an object 245. Embedded C++ and its extended form have no
// run-time type information (878), and a unit declared C++-neutral may not use it (Pa113).
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.ec 2>&1
// RUN: FileCheck --check-prefix=EMBEDDED --input-file=%t.ec %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.eec 2>&1
// RUN: FileCheck --check-prefix=EMBEDDED --input-file=%t.eec %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DNEUTRAL %s > %t.neutral 2>&1
// RUN: FileCheck --check-prefix=NEUTRAL --input-file=%t.neutral %s

#ifdef ERRORS
bool before() { return typeid(int) == typeid(int); }
// ERRORS: typeid.cpp",[[# @LINE - 1]]  Error[Pe693]: <typeinfo> must be included before typeid is used
// ERRORS: typeid.cpp",[[# @LINE - 2]]  Error[Pe693]
#endif

namespace std {
class type_info {
public:
  virtual ~type_info();
  bool operator==(const type_info& other) const;
  const char* name() const;

private:
  const char* name_;
};
}  // namespace std

struct Base {
  virtual ~Base();
  int b;
};
struct Derived : Base {
  int d;
};
struct Plain {
  int p;
};
struct Later;

Base& pick(Base& b);

#ifdef NEUTRAL
#pragma cplusplus_neutral
bool neutral(Base& b) { return typeid(b) == typeid(Derived); }
// NEUTRAL: typeid.cpp",[[# @LINE - 1]]  Error[Pa113]: rtti not allowed in C++/EC++ neutral mode
#elif defined(ERRORS)
const std::type_info& later() { return typeid(Later); }
// ERRORS: typeid.cpp",[[# @LINE - 1]]  Error[Pe070]: incomplete type is not allowed
int label(int v) {
  switch (v) {
    case typeid(int) == typeid(int): return 1;
    // ERRORS: typeid.cpp",[[# @LINE - 1]]  Error[Pe057]: this operator is not allowed in a constant expression
    // ERRORS: typeid.cpp",[[# @LINE - 2]]  Error[Pe057]
  }
  return 0;
}
struct Holder {
  Base member;
  static bool without_object() { return typeid(member) == typeid(Base); }
  // ERRORS: typeid.cpp",[[# @LINE - 1]]  Error[Pe245]: a nonstatic member reference must be relative to a specific object
};
#else
bool by_reference(Base& b) { return typeid(b) == typeid(Derived); }
// EMBEDDED: typeid.cpp",[[# @LINE - 1]]  Error[Pe878]: Embedded C++ does not support run-time type information
// CHECK-LABEL: function _Z12by_referenceR4Base
// CHECK:       (fcall __type_info const * {{.*}} __zrn_get_typeid) (arg void * (argend void) (conv void * flag=1 (load Base * var=v1

bool through_pointer(Base* p) { return typeid(*p) == typeid(Base); }
// CHECK-LABEL: function _Z15through_pointerP4Base
// CHECK:       __zrn_get_typeid) (arg void * (argend void) (conv void * flag=1 (load Base * var=v1

bool of_a_call(Base& b) { return typeid(pick(b)) == typeid(Derived); }
// CHECK-LABEL: function _Z9of_a_callR4Base
// CHECK:       __zrn_get_typeid) (arg void * (argend void) (conv void * flag=1 (fcall Base * {{.*}} _Z4pickR4Base

bool plain(Plain& p) { return typeid(p) == typeid(Plain); }
// CHECK-LABEL: function _Z5plainR5Plain
// CHECK-NOT:   __zrn_get_typeid
// CHECK:       (varaddr __class_type_info const * v2)))) (conv std::_ZSt9type_info const * flag=1 (conv __type_info const * flag=1 (varaddr __class_type_info const * v2)))))

Derived whole;
bool declared_here() { return typeid(whole) == typeid(Derived); }
// CHECK-LABEL: function _Z13declared_herev
// CHECK-NOT:   __zrn_get_typeid

const char* pointer_name() { return typeid(const char*).name(); }
// CHECK-LABEL: function _Z12pointer_namev
// CHECK:       (varaddr __pointer_type_info const * v1)
#endif
