// A temporary a reference member of a local aggregate is bound to lives as long as the
// aggregate: destroyed at each exit of its block, after the aggregate (whose destructor may
// read it), the newest first; the element's other temporaries end with the initializer. With
// exceptions on an exception while later elements are built destroys it with the element
// temporaries and, once the aggregate is built, it is a local object of the block, destroyed
// after the aggregate by an exception as at the exits.
// RUN: goirc --no_wrap_diagnostics --c++ --no_exceptions %s > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ --no_exceptions %s 2>&1 | FileCheck --check-prefix=NCG %s
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.eh 2>&1
// RUN: FileCheck --check-prefix=EH --input-file=%t.eh --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s 2>&1 | FileCheck --check-prefix=NCG %s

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
struct two {
  const cell& a;
  const cell& b;
  int n;
};
int count_of(int k);
int use(int n);

int held_locally(int k) {
  bound mine = {cell(14), count_of(k)};
  if (k) return mine.held.v;
  return mine.count;
}

int pairs() {
  pair_bound both = {cell(1), cell(cell(2).v)};
  return both.first.v + both.second.v;
}

int twice(int k) {
  two t = {cell(1), cell(cell(2).v), count_of(k)};
  return use(t.a.v + t.b.v + t.n);
}

// CHECK-LABEL: function _Z12held_locallyi(int)
// CHECK:       var [[MINE:v[0-9]+]] mine
// CHECK-NEXT:  var [[HELD:v[0-9]+]] <Var
// CHECK:       expr (seq cell const & (fcall void {{.*}}cell::_ZN4cellC1Ei{{.*}} (const int 14)) (varaddr cell * [[HELD]]))) (store cell const & var=[[MINE]] off=0
// CHECK-NEXT:  expr (store int var=[[MINE]] off=2 {{.*}}_Z8count_ofi
// CHECK-NOT:   _ZN4cellD1Ev
// CHECK:       jumpf [[ELSE:L[0-9]+]]
// CHECK:       expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[HELD]])))
// CHECK-NEXT:  sync Return
// CHECK:       label [[ELSE]]
// CHECK:       expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[HELD]])))
// CHECK-NEXT:  sync Return

// CHECK-LABEL: function _Z5pairsv()
// CHECK:       var [[BOTH:v[0-9]+]] both
// CHECK-NEXT:  var [[FIRST:v[0-9]+]] <Var
// CHECK-NEXT:  var [[SECOND:v[0-9]+]] <Var
// CHECK-NEXT:  var [[INNER:v[0-9]+]] <Var
// CHECK:       (const int 1)) (varaddr cell * [[FIRST]]))) (store cell const & var=[[BOTH]] off=0
// CHECK-NEXT:  expr (seq cell const & {{.*}} (const int 2)) (varaddr cell * [[INNER]]))) {{.*}} (varaddr cell * [[SECOND]]))) (store cell const & var=[[BOTH]] off=2
// CHECK-NEXT:  sync Expression
// CHECK-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[INNER]])))
// CHECK:       expr (fcall void {{.*}}pair_bound::_ZN10pair_boundD1Ev{{.*}} (varaddr pair_bound * [[BOTH]])))
// CHECK-NEXT:  sync Expression
// CHECK-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[SECOND]])))
// CHECK-NEXT:  sync Expression
// CHECK-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[FIRST]])))
// CHECK-NEXT:  sync Return

// With exceptions on, once the aggregate is built an exception destroys it first, then second's,
// then first's: while the inner one is destroyed, at the return, and while second's is
// destroyed after it; while they are built the newest first.
// EH-LABEL: function _Z5pairsv()
// EH:       var [[BOTH:v[0-9]+]] both
// EH-NEXT:  var [[FIRST:v[0-9]+]] <Var
// EH-NEXT:  var [[SECOND:v[0-9]+]] <Var
// EH-NEXT:  var [[INNER:v[0-9]+]] <Var
// EH:       expr (seq cell const & (fcall void unwind=[[NONE:L[0-9]+]] {{.*}}_ZN4cellC1Ei{{.*}} (const int 1)) (varaddr cell * [[FIRST]]))) (store cell const & var=[[BOTH]] off=0
// EH-NEXT:  expr (seq cell const & (fcall void unwind=[[ONLY_FIRST:L[0-9]+]] {{.*}} (varaddr cell * [[INNER]]))) (seq cell const & (fcall void unwind=[[INNER_FIRST:L[0-9]+]] {{.*}} (varaddr cell * [[SECOND]]))) (store cell const & var=[[BOTH]] off=2
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void unwind=[[ALL:L[0-9]+]] {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[INNER]])))
// EH:       expr (fcall void unwind=[[KEPT:L[0-9]+]] {{.*}}pair_bound::_ZN10pair_boundD1Ev{{.*}} (varaddr pair_bound * [[BOTH]])))
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void unwind=[[KEPT_FIRST:L[0-9]+]] {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[SECOND]])))
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void unwind=[[NONE]] {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[FIRST]])))
// EH-NEXT:  sync Return
// EH:       label [[NONE]] flag=1
// EH-NEXT:  leave 3
// EH:       label [[ONLY_FIRST]] flag=1
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[FIRST]])))
// EH-NEXT:  jump [[NONE]]
// EH-NEXT:  label [[INNER_FIRST]] flag=1
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[INNER]])))
// EH-NEXT:  jump [[ONLY_FIRST]]
// EH:       label [[KEPT_FIRST]] flag=1
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[FIRST]])))
// EH-NEXT:  jump [[NONE]]
// EH-NEXT:  label [[KEPT]] flag=1
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[SECOND]])))
// EH-NEXT:  jump [[KEPT_FIRST]]
// EH:       label [[ALL]] flag=1
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void {{.*}}pair_bound::_ZN10pair_boundD1Ev{{.*}} (varaddr pair_bound * [[BOTH]])))
// EH-NEXT:  jump {{L[0-9]+}}
// EH-LABEL: function _Z5twicei(int)

// An exception from count_of destroys b's, then the inner one, then a's; after the aggregate the
// inner one is destroyed, and an exception from it destroys b's, then a's (both live on); an
// exception from use destroys b's, then a's; at the return b's, then a's.
// EH:       var [[A:v[0-9]+]] <Var
// EH-NEXT:  var [[B:v[0-9]+]] <Var
// EH-NEXT:  var [[INNER:v[0-9]+]] <Var
// EH:       expr (store int {{.*}} (fcall int unwind=[[COUNT:L[0-9]+]] {{.*}}_Z8count_ofi
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void unwind=[[LIVING:L[0-9]+]] {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[INNER]])))
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (store int {{.*}} (fcall int unwind=[[USE:L[0-9]+]] {{.*}}_Z3usei
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void unwind=[[AFTER_B:L[0-9]+]] {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[B]])))
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void unwind=[[OUT:L[0-9]+]] {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[A]])))
// EH-NEXT:  sync Return
// EH:       label [[OUT]] flag=1
// EH-NEXT:  leave 3
// EH-NEXT:  label {{L[0-9]+}} flag=1
// EH-NEXT:  leave 4
// EH-NEXT:  label [[ONLY_A:L[0-9]+]] flag=1
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[A]])))
// EH-NEXT:  jump [[OUT]]
// EH-NEXT:  label [[AFTER_INNER:L[0-9]+]] flag=1
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[INNER]])))
// EH-NEXT:  jump [[ONLY_A]]
// EH-NEXT:  label [[COUNT]] flag=1
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[B]])))
// EH-NEXT:  jump [[AFTER_INNER]]
// EH-NEXT:  label [[LIVING]] flag=1
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[B]])))
// EH-NEXT:  jump [[ONLY_A]]
// EH-NEXT:  label [[AFTER_B]] flag=1
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[A]])))
// EH-NEXT:  jump [[OUT]]
// EH-NEXT:  label [[USE]] flag=1
// EH-NEXT:  sync Expression
// EH-NEXT:  expr (fcall void {{.*}}cell::_ZN4cellD1Ev{{.*}} (varaddr cell * [[B]])))
// EH-NEXT:  jump [[AFTER_B]]

// NCG: Errors: none
