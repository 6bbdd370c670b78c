// Runs of objects holding a pointer to a data member, whose null is -1: no memset can zero
// them. They are zeroed element by element by one routine of the unit per element type,
// `void (holder* p, size_t n) { while (n--) *p++ = zero; }`, called with the run's count; a base
// subobject is assigned the zero; an automatic aggregate's missing elements get the -1 too.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not="Internal error" --implicit-check-not=memset %s
// RUN: kvcstm8 --NCG --c++ %s 2>&1 | FileCheck --check-prefix=NCG %s

struct holder {
  int holder::*chosen;
  int value;
};

struct owners {
  holder several[2];
  owners() : several() {}
};
owners many;

holder* counted(unsigned n) { return new holder[n](); }

typedef holder row[2];
row* rows(unsigned n) { return new row[n](); }

struct kept {
  int kept::*m;
  ~kept();
};
kept* with_cookie(unsigned n) { return new kept[n](); }

struct derived : holder {
  derived() : holder() {}
  int extra;
};
derived d;

// Elements that the constructor the compiler defines builds are each zeroed first, as a base
// subobject, by the routine the array routine calls for them.
struct part {
  part();
  int v;
};
struct built {
  int built::*m;
  part p;
};
built* constructed(unsigned n) { return new built[n](); }

int aggregates() {
  holder one = {};
  holder three[3] = {{0, 1}};
  return one.chosen == 0 && three[2].chosen == 0;
}

// The automatic aggregates' copies: the null of every element's member pointer is spelled out.
// CHECK:      data <Constant {(short)-1}>
// CHECK-NEXT:   int short -1
// CHECK-NEXT:   zeros 2
// CHECK-NEXT: data <Constant {{[{][{]}}(short)-1, 1}, <2 repetitions of {(short)-1, 0}>}>
// CHECK-NEXT:   int short -1
// CHECK-NEXT:   int int 1
// CHECK-NEXT:   int short -1
// CHECK-NEXT:   int int 0
// CHECK-NEXT:   int short -1
// CHECK-NEXT:   int int 0

// One routine for the runs of holders, one for those of kept (each with its own static zero).
// CHECK:      function <Unnamed [[HOLDERS:[0-9]+]]> header [] full []
// CHECK-NEXT: var [[P:v[0-9]+]]
// CHECK-NEXT: var [[N:v[0-9]+]]
// CHECK-NEXT: var [[ZERO:v[0-9]+]]
// CHECK-NEXT: enter
// CHECK-NEXT: label [[LOOP:L[0-9]+]]
// CHECK-NEXT: jumpf [[DONE:L[0-9]+]] (ne int (postdec unsigned short var=[[N]] {{.*}}) (const unsigned int 0))
// CHECK-NEXT: expr (store holder (postinc holder * var=[[P]] off=0 step=4 {{.*}}) (load holder var=[[ZERO]]
// CHECK-NEXT: jump [[LOOP]]
// CHECK-NEXT: label [[DONE]]
// CHECK:      function <Unnamed [[KEPTS:[0-9]+]]> header [] full []
// CHECK:      expr (store short (postinc kept * {{.*}} step=2
// CHECK:      function <Unnamed [[ZEROING_CTOR:[0-9]+]]> header [] full []
// CHECK-NEXT: var [[ELEMENT:v[0-9]+]]
// CHECK-NEXT: var [[BUILT_ZERO:v[0-9]+]]
// CHECK-NEXT: enter
// CHECK-NEXT: expr (store built (load built * var=[[ELEMENT]] {{.*}}(load built var=[[BUILT_ZERO]]
// CHECK-NEXT: expr (fcall void {{.*}}built::_ZN5builtC1Ev(built *const)) (arg built * (argend void) (load built * var=[[ELEMENT]]

// CHECK-LABEL: function owners::_ZN6ownersC1Ev(owners *const)
// CHECK-NEXT: var [[SELF:v[0-9]+]] this
// CHECK-NEXT: enter
// CHECK-NEXT: expr (fcall void {{.*}}<Unnamed [[HOLDERS]]>) (arg holder * (arg unsigned short (argend void) (const unsigned short 2)) (conv holder * flag=1 (addradd holder (*)[2] (load owners * var=[[SELF]]

// new[]: the run's count (an array of rows counts its holders); the allocation still by bytes.
// CHECK-LABEL: function _Z7countedj(unsigned int)
// CHECK:      (store unsigned short var=[[COUNT:v[0-9]+]] {{.*}}(load unsigned int var=v1
// CHECK-SAME: _Znat(unsigned short)) (arg unsigned short (argend void) (mul unsigned short (load unsigned short var=[[COUNT]] {{.*}}(const unsigned short 4))
// CHECK-SAME: <Unnamed [[HOLDERS]]>) (arg holder * (arg unsigned short (argend void) (load unsigned short var=[[COUNT]]
// CHECK-LABEL: function _Z4rowsj(unsigned int)
// CHECK:      (const unsigned short 8)
// CHECK-SAME: <Unnamed [[HOLDERS]]>) (arg holder * (arg unsigned short (argend void) (mul unsigned short (load unsigned short var={{v[0-9]+}} {{.*}}(const unsigned short 2)))
// CHECK-LABEL: function _Z11with_cookiej(unsigned int)
// CHECK:      __aeabi_vec_new_cookie_noctor
// CHECK-SAME: <Unnamed [[KEPTS]]>) (arg kept * (arg unsigned short (argend void) (load unsigned short

// A base subobject is one object: it is assigned the static zero.
// CHECK-LABEL: function derived::_ZN7derivedC1Ev(derived *const)
// CHECK-NEXT: var [[THIS:v[0-9]+]] this
// CHECK-NEXT: var [[BASE_ZERO:v[0-9]+]] <Var
// CHECK-NEXT: enter
// CHECK-NEXT: expr (store holder (addradd holder * (load derived * var=[[THIS]] {{.*}}(load holder var=[[BASE_ZERO]]

// CHECK-LABEL: function _Z11constructedj(unsigned int)
// CHECK:      __aeabi_vec_new_nocookie) {{.*}}<Unnamed [[ZEROING_CTOR]]>

// CHECK-LABEL: function _Z10aggregatesv()
// CHECK-NEXT: var [[ONE_COPY:v[0-9]+]] <Constant {(short)-1}>
// CHECK-NEXT: var [[ONE_VAR:v[0-9]+]] one
// CHECK-NEXT: var [[THREE_COPY:v[0-9]+]] <Constant {{[{][{]}}(short)-1, 1}, <2 repetitions of {(short)-1, 0}>}>
// CHECK:      expr (store holder var=[[ONE_VAR]] {{.*}}(load holder var=[[ONE_COPY]]
// CHECK:      expr (store holder [3] {{.*}}(load holder [3] var=[[THREE_COPY]]

// NCG: Errors: none
