// A member named with a qualifier after "." or "->": the qualifier is looked up in the object's
// class (where a base's own name is found) and in the scopes around the expression, and must
// be the object's class or one of its bases (244). A class member is preferred to a different
// entity of the scopes (912). A qualified call calls the function it names, never its
// overrider.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --eec++ -DCALLS_ONLY %s > %t.calls 2>&1
// RUN: FileCheck --check-prefix=CALLS --input-file=%t.calls %s

namespace dev {
struct sensor {
  int raw;
  static int count;
  virtual int read() { return raw; }
  int scaled() { return raw * 2; }
  int scaled(int by) { return raw * by; }
};
}
struct filtered : dev::sensor {
  int raw;
  int read() { return sensor::raw / 2; }
};

int direct(filtered* f) { return f->sensor::read(); }
// CALLS-LABEL: function _Z6directP8filtered
// CALLS:       return (fcall int (funcaddr {{.*}}::_ZN3dev6sensor4readEv(
int dispatched(filtered* f) { return f->read(); }
// CALLS-LABEL: function _Z10dispatchedP8filtered
// CALLS-NOT:   funcaddr
// CALLS:       return (fcall int (conv {{.*}} (load
int overloaded(filtered& f) { return f.dev::sensor::scaled() + f.sensor::scaled(3); }
// CALLS-LABEL: function _Z10overloadedR8filtered
// CALLS:       return (add int (fcall int (funcaddr {{.*}}_ZN3dev6sensor6scaledEv({{.*}}(fcall int (funcaddr {{.*}}_ZN3dev6sensor6scaledEi(
int fields(filtered& f) { return f.raw + f.filtered::raw + f.sensor::raw + f.dev::sensor::count; }
// The class's own raw twice, then the base's, reached through the base subobject.
// CALLS-LABEL: function _Z6fieldsR8filtered
// CALLS:       (const short 4))) (load int (addradd int * (load filtered * {{.*}} (const short 4)))) (load int (addradd int * (conv {{.*}}sensor{{.*}} (const short 2))))
// CALLS:       Errors: none

#ifndef CALLS_ONLY
struct gauge { int raw; };
int unrelated(filtered& f) { return f.gauge::raw; }
// CHECK: qualified-member-names.cpp",[[# @LINE - 1]]  Error[Pe244]: qualified name is not a member of class "filtered" or its base classes
int missing(filtered& f) { return f.sensor::none; }
// CHECK: qualified-member-names.cpp",[[# @LINE - 1]]  Error[Pe135]: class {{.*}} has no member "none"
int not_a_class(filtered& f) { return f.dev::count; }
// CHECK: qualified-member-names.cpp",[[# @LINE - 1]]  Error[Pe244]: qualified name is not a member of class "filtered" or its base classes

typedef gauge parent;
struct probe : dev::sensor { typedef dev::sensor parent; };
int preferred(probe& p) { return p.parent::raw; }
// CHECK: qualified-member-names.cpp",[[# @LINE - 1]]  Warning[Pe912]: ambiguous class member reference -- {{.*}} used in preference to {{.*}}
#endif
