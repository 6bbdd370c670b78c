// Casts to classes are initializations. A class with constructors builds a temporary by the
// constructor the value selects, in cast notation, functional notation and static_cast alike,
// and an explicit constructor takes part since the cast is written out (the implicit
// conversions of arguments and returns pass it by: 415). No fitting constructor is 289,
// several 309. A class without constructors is copied from its own class or from a derived
// object's base subobject; anything else is 119, and a class object cast to a scalar without a
// conversion function is 171 (Pa073 for static_cast). The first line's error keeps the unit in
// the front end; the lowering check builds the temporary by the constructor.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ -DLOWERING %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered %s

struct Meter { explicit Meter(int raw) : raw(raw) { } int raw; };
int use_meter(Meter m) { return m.raw; }
int cast_notation(int i) { return use_meter((Meter)i); }
// LOWERED:      function _Z13cast_notationi(int)
// LOWERED:      return (seq int (fcall void {{.*}}Meter::_ZN5MeterC1Ei(Meter *const, int)) (arg Meter * (arg int (argend void) (load int var=[[I:v[0-9]+]] {{.*}})) (varaddr Meter * [[TEMP:v[0-9]+]]))) (fcall int {{.*}}_Z9use_meter5Meter(Meter)) (arg Meter (argend void) (conv Meter flag=1 (load int var=[[TEMP]]
// LOWERED:      Errors: none

#ifndef LOWERING
int stop; void stop(int);
// CHECK: class-casts.cpp",[[# @LINE - 1]]  Error[Pe147]

struct Pod { int a; int b; };
struct DerivedPod : Pod { int c; };
struct Reading { explicit Reading(int raw); Reading(const Pod&); int raw; };
struct Two { Two(int); Two(long); };
int use(Pod);
int use_reading(Reading);
void take_ref(const Reading&);

void casts(Pod p, DerivedPod d, int i, char c) {
  use((Pod)p);
  use(static_cast<Pod>(d));
  use(Pod(d));
  use_reading((Reading)i);
  use_reading(static_cast<Reading>(p));
  use_reading(Reading(c));
  use_reading(p);
}

void implicit_explicit(int i) {
  use_reading(i);
// CHECK: class-casts.cpp",[[# @LINE - 1]]  Error[Pe415]: no suitable constructor exists to convert from "int" to "Reading"
  take_ref(i);
// CHECK: class-casts.cpp",[[# @LINE - 1]]  Error[Pe415]: no suitable constructor exists to convert from "int" to "Reading"
}
Reading returned(int i) { return i; }
// CHECK: class-casts.cpp",[[# @LINE - 1]]  Error[Pe415]: no suitable constructor exists to convert from "int" to "Reading"

void refused(Pod p, int i) {
  (Two)3u;
// CHECK: class-casts.cpp",[[# @LINE - 1]]  Error[Pe309]: more than one instance of constructor "Two" matches the argument list:
  (Reading)"text";
// CHECK: class-casts.cpp",[[# @LINE - 1]]  Error[Pe289]: no instance of constructor "Reading" matches the argument list
  (Pod)i;
// CHECK: class-casts.cpp",[[# @LINE - 1]]  Error[Pe119]: cast to type "Pod" is not allowed
  (int)p;
// CHECK: class-casts.cpp",[[# @LINE - 1]]  Error[Pe171]: invalid type conversion
  static_cast<int>(p);
// CHECK: class-casts.cpp",[[# @LINE - 1]]  Error[Pa073]: invalid type conversion (from "Pod" to "int")
  reinterpret_cast<Pod>(p);
// CHECK: class-casts.cpp",[[# @LINE - 1]]  Error[Pe119]: cast to type "Pod" is not allowed
}
#endif
