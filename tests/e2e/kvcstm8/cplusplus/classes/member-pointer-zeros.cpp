// Value-initializing an object that holds a pointer to a data member, whose null is -1, not
// zero bytes: the object takes the zero from a static copy that spells it out (a memset left
// the member pointing at offset 0). Runs of such objects: cplusplus-member-pointer-zero-runs.cpp.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not="Internal error" --implicit-check-not=memset %s

struct holder {
  int holder::*chosen;
  int value;
};

struct owner {
  holder held;
  owner() : held() {}
};

holder global = holder();

int local() {
  holder made = holder();
  return made.chosen == 0;
}

holder* allocated() { return new holder(); }

owner built;

// Each object's static copy of the zero, one per place that needs it.
// CHECK:      data <Var [[OWNER:[0-9]+]]>
// CHECK-NEXT:   int short -1
// CHECK-NEXT:   int int 0
// CHECK:      data <Var [[GLOBAL_ZERO:[0-9]+]]>
// CHECK-NEXT:   int short -1
// CHECK-NEXT:   int int 0

// CHECK-LABEL: function __sti__routine()
// CHECK-NEXT: var [[GLOBAL:v[0-9]+]] global
// CHECK-NEXT: var [[TEMP:v[0-9]+]] <Var
// CHECK-NEXT: var [[COPY:v[0-9]+]] <Var [[GLOBAL_ZERO]]>
// CHECK:      expr (seq holder (store holder var=[[TEMP]] off=0 (varaddr holder * [[TEMP]]) (load holder var=[[COPY]] off=0 (varaddr holder * [[COPY]]))) (store holder var=[[GLOBAL]]

// CHECK-LABEL: function owner::_ZN5ownerC1Ev(owner *const)
// CHECK-NEXT: var {{v[0-9]+}} this
// CHECK-NEXT: var [[OWNER_COPY:v[0-9]+]] <Var [[OWNER]]>
// CHECK:      expr (store holder (addradd holder * (load owner * {{.*}} (const short 0)) (load holder var=[[OWNER_COPY]] off=0

// CHECK-LABEL: function _Z5localv()
// CHECK:      (store holder var={{v[0-9]+}} off=0 {{.*}} (load holder var={{v[0-9]+}} off=0
// CHECK:      (eq bool (load short {{.*}} (const short -1))

// CHECK-LABEL: function _Z9allocatedv()
// CHECK:      (store holder {{.*}} (load holder var={{v[0-9]+}} off=0
