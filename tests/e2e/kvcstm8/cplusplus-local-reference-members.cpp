// A temporary a reference member of a local aggregate is bound to lives as long as the
// aggregate: destroyed at each exit of its block, after the aggregate (whose destructor may
// read it), the newest first; the element's other temporaries end with the initializer. With
// exceptions on it stops by name (a later element's exception would have to destroy it).
// RUN: goirc --no_wrap_diagnostics --c++ --no_exceptions %s > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ --no_exceptions %s 2>&1 | FileCheck --check-prefix=NCG %s
// RUN: not goirc --no_wrap_diagnostics --c++ %s 2>&1 | FileCheck --check-prefix=EXCEPTIONS %s

struct cell {
  int v;
  cell(int x) : v(x) {}
  ~cell();
};
struct keeper {
  int n;
  ~keeper();
};
struct bound {
  const cell& held;
  int count;
};
struct pair_bound {
  const cell& first;
  const cell& second;
  keeper k;
};
int count_of(int k);

int held_locally(int k) {
  bound mine = {cell(14), count_of(k)};
  if (k) return mine.held.v;
  return mine.count;
}

int pairs() {
  pair_bound both = {cell(1), cell(cell(2).v)};
  return both.first.v + both.second.v;
}

// CHECK-LABEL: function _Z12held_locallyi(int)
// CHECK:       var [[MINE:v[0-9]+]] mine
// CHECK-NEXT:  var [[HELD:v[0-9]+]] <Var
// CHECK:       expr (seq cell const & (fcall void {{.*}}cell::_ZN4cellC1Ei{{.*}} (const int 14)) (varaddr cell * [[HELD]] flag=0))) (store cell const & var=[[MINE]] off=0
// CHECK-NEXT:  expr (store int var=[[MINE]] off=2 {{.*}}_Z8count_ofi
// CHECK-NOT:   _ZN4cellD1Ev
// CHECK:       jumpf [[ELSE:L[0-9]+]]
// CHECK:       expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[HELD]] flag=0)))
// CHECK-NEXT:  sync Return
// CHECK:       label [[ELSE]]
// CHECK:       expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[HELD]] flag=0)))
// CHECK-NEXT:  sync Return

// CHECK-LABEL: function _Z5pairsv()
// CHECK:       var [[BOTH:v[0-9]+]] both
// CHECK-NEXT:  var [[FIRST:v[0-9]+]] <Var
// CHECK-NEXT:  var [[SECOND:v[0-9]+]] <Var
// CHECK-NEXT:  var [[INNER:v[0-9]+]] <Var
// CHECK:       (const int 1)) (varaddr cell * [[FIRST]] flag=0))) (store cell const & var=[[BOTH]] off=0
// CHECK-NEXT:  expr (seq cell const & {{.*}} (const int 2)) (varaddr cell * [[INNER]] flag=0))) {{.*}} (varaddr cell * [[SECOND]] flag=0))) (store cell const & var=[[BOTH]] off=2
// CHECK-NEXT:  sync Expression
// CHECK-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[INNER]] flag=0)))
// CHECK:       expr (fcall void {{.*}}pair_bound::_ZN10pair_boundD1Ev{{.*}} (varaddr pair_bound * [[BOTH]] flag=0)))
// CHECK-NEXT:  sync Expression
// CHECK-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[SECOND]] flag=0)))
// CHECK-NEXT:  sync Expression
// CHECK-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[FIRST]] flag=0)))
// CHECK-NEXT:  sync Return

// NCG: Errors: none
// EXCEPTIONS: Internal error: [Front end]: end_initializer_temporaries: temporaries bound to reference members of local aggregates with exceptions on: not built yet
