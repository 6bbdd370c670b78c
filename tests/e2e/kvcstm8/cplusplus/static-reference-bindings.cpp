// A reference of static storage (namespace scope, a local static, a reference member of a
// static aggregate) bound to a temporary that no destructor ends: the temporary is static as
// well (it was a local of the routine that built it, the static-initialization routine or the
// routine holding the local static, and the reference dangled once that routine returned).
// Where the binding copies a class rvalue, the copy it is bound to is static too. A local
// object's reference member keeps its temporary automatic.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not="Internal error" %s

struct point {
  point(int);
  int x;
};

struct view {
  const int& seen;
};

const int& limit = 5;
const point& origin = point(2);
view shown = {7};

int use(int k) {
  static const int& twice = k * 2;
  static view kept = {k + 1};
  view local = {k + 3};
  return twice + kept.seen + local.seen + limit + origin.x + shown.seen;
}

// The temporaries are data of their own: the namespace-scope ones (the copy and the object it
// copies among them), then each local static's.
// CHECK-COUNT-4: data <Var
// CHECK:       data _ZZ3useiE5twice
// CHECK-NEXT:  data <Var
// CHECK:       data _ZZ3useiE4kept
// CHECK-NEXT:  data <Var

// CHECK-LABEL: function __sti__routine()
// CHECK-NEXT:  var [[LIMIT:v[0-9]+]] limit
// CHECK-NEXT:  var [[FIVE:v[0-9]+]] <Var
// CHECK-NEXT:  var [[ORIGIN:v[0-9]+]] origin
// CHECK-NEXT:  var [[COPY:v[0-9]+]] <Var
// CHECK-NEXT:  var [[BUILT:v[0-9]+]] <Var
// CHECK-NEXT:  var [[SHOWN:v[0-9]+]] shown
// CHECK-NEXT:  var [[SEVEN:v[0-9]+]] <Var
// CHECK-NEXT:  enter
// CHECK-NEXT:  expr (seq int const & (store int var=[[FIVE]] off=0 (varaddr int * [[FIVE]]) (const int 5)) (store int const & var=[[LIMIT]] {{.*}} (varaddr int * [[FIVE]])))
// CHECK-NEXT:  expr (seq point const & {{.*}}point::_ZN5pointC1Ei{{.*}} (varaddr point * [[BUILT]]))) (seq point const & (store int var=[[COPY]] off=0 (varaddr point * [[COPY]]) (load int var=[[BUILT]] off=0 (varaddr point * [[BUILT]]))) (store point const & var=[[ORIGIN]] {{.*}} (varaddr point * [[COPY]]))))
// CHECK-NEXT:  expr (seq int const & (store int var=[[SEVEN]] off=0 (varaddr int * [[SEVEN]]) (const int 7)) (store int const & var=[[SHOWN]] {{.*}} (varaddr int * [[SEVEN]])))

// CHECK-LABEL: function _Z3usei(int)
// CHECK-NEXT:  var {{v[0-9]+}} k
// CHECK-NEXT:  var {{v[0-9]+}} _ZGVZ3useiE5twice
// CHECK-NEXT:  var [[TWICE:v[0-9]+]] _ZZ3useiE5twice
// CHECK-NEXT:  var [[DOUBLED:v[0-9]+]] <Var
// CHECK-NEXT:  var {{v[0-9]+}} _ZGVZ3useiE4kept
// CHECK-NEXT:  var [[KEPT:v[0-9]+]] _ZZ3useiE4kept
// CHECK-NEXT:  var [[NEXT:v[0-9]+]] <Var
// CHECK-NEXT:  var [[LOCAL:v[0-9]+]] local
// CHECK-NEXT:  var [[PLUS_THREE:v[0-9]+]] <Var
// CHECK:       expr (seq int const & (store int var=[[DOUBLED]] off=0 (varaddr int * [[DOUBLED]]) {{.*}} (store int const & var=[[TWICE]] {{.*}} (varaddr int * [[DOUBLED]])))
// CHECK:       expr (seq int const & (store int var=[[NEXT]] off=0 (varaddr int * [[NEXT]]) {{.*}} (store int const & var=[[KEPT]] {{.*}} (varaddr int * [[NEXT]])))
// CHECK:       expr (seq int const & (store int var=[[PLUS_THREE]] off=0 (varaddr int * [[PLUS_THREE]]) {{.*}} (store int const & var=[[LOCAL]] {{.*}} (varaddr int * [[PLUS_THREE]])))
