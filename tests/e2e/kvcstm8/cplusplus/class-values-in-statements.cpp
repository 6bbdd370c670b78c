// Class values where statements and calls take them: a returned object built by its
// constructor (from a temporary or a converted value), the temporary a call's class result
// lives in until its destructor, a class selector of a switch through its conversion
// function, and static members named through an object or a pointer (called by name, not
// through the object). host g++ -std=c++98 -pedantic-errors accepts the file.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Counted { Counted(int v); Counted(const Counted&); ~Counted(); int value; };
struct Selector { operator int() const; };
struct Statics { static int shared; static int twice(int); } statics;
Statics* statics_pointer = &statics;

Counted make(int v);
Counted by_constructor(int v) { return Counted(v); }
// CHECK-LABEL: function _Z14by_constructori
// CHECK: fcall void {{.*}}Counted::_ZN7CountedC1Ei
Counted by_conversion(int v) { return v; }
// CHECK-LABEL: function _Z13by_conversioni
// CHECK: fcall void {{.*}}Counted::_ZN7CountedC1Ei
int through_temporary(int v) { return make(v).value; }
// CHECK-LABEL: function _Z17through_temporaryi
// CHECK: fcall void {{.*}}_Z4makei
// CHECK: fcall void {{.*}}Counted::_ZN7CountedD1Ev
int selected(Selector s) {
// CHECK-LABEL: function _Z8selected8Selector
// CHECK: switch {{.*}}(fcall int {{.*}}Selector::_ZNK8SelectorcviEv
  switch (s) {
    case 1: return 10;
    default: return 0;
  }
}
int (*routine_through_object)(int) = statics.twice;
int statics_through_object() { return statics.shared + statics_pointer->twice(statics_pointer->shared); }
// CHECK-LABEL: function _Z22statics_through_objectv
// CHECK: return (add int {{.*}}(fcall int {{.*}}(funcaddr {{.*}}Statics::_ZN7Statics5twiceEi
