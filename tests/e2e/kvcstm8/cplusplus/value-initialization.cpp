// Value initialization ("()") of a class whose default constructor the compiler defines zeroes
// the object before that constructor runs, as the members without constructors would otherwise
// keep what the storage held: in a new-expression, a temporary, a member initializer, and each
// element of an array new or of an array member initializer (through a routine of `this` alone
// that zeroes, then constructs). A constructor the user wrote, or no "()", leaves the storage as
// it is.
// RUN: goirc --no_wrap_diagnostics --c++ --no_exceptions %s > %t 2>&1
// RUN: FileCheck --input-file=%t --implicit-check-not="Internal error" %s

struct Part { Part(); ~Part(); int v; };
struct Holder { int n; Part part; };
struct User { User(); int n; };
// CHECK:      function [[ZEROING:<Unnamed [0-9]+>]]
// CHECK-NEXT: var [[SELF:v[0-9]+]]
// CHECK-NEXT: enter
// CHECK-NEXT: expr (fcall void * {{.*}}memset) (arg void * (arg int (arg unsigned short (argend void) (const unsigned short 4)) (const int 0)) (conv void * flag=1 (load Holder * var=[[SELF]]
// CHECK-NEXT: expr (fcall void {{.*}}Holder::_ZN6HolderC1Ev(Holder *const)) (arg Holder * (argend void) (load Holder * var=[[SELF]]

Holder* one() { return new Holder(); }
// CHECK-LABEL: function _Z3onev()
// CHECK:       (fcall void * {{.*}}memset) {{.*}}(conv void * flag=1 (load Holder * var=[[U:v[0-9]+]] {{.*}}(fcall void {{.*}}Holder::_ZN6HolderC1Ev(Holder *const)) (arg Holder * (argend void) (load Holder * var=[[U]]
Holder* bare() { return new Holder; }
// CHECK-LABEL: function _Z4barev()
// CHECK-NOT:   memset
User* user() { return new User(); }
// CHECK-LABEL: function _Z4userv()
// CHECK-NOT:   memset
Holder* many(int n) { return new Holder[n](); }
// CHECK-LABEL: function _Z4manyi(int)
// CHECK:       __aeabi_vec_new_cookie_nodtor) {{.*}}(funcaddr __far_func void (*)(Holder *const) [[ZEROING]])
struct Outer { Outer() : h() {} Holder h; };
// CHECK-LABEL: function Outer::_ZN5OuterC1Ev(Outer *const)
// CHECK:       expr (fcall void * {{.*}}memset) {{.*}}(const unsigned short 4)) (const int 0)) (conv void * flag=1 (store Holder * var=[[M:v[0-9]+]] {{.*}}(addradd Holder * (load Outer *
// CHECK-NEXT:  sync Expression
// CHECK-NEXT:  expr (fcall void {{.*}}Holder::_ZN6HolderC1Ev(Holder *const)) (arg Holder * (argend void) (load Holder * var=[[M]]
struct Rows { Rows() : hs() {} Holder hs[3]; };
// CHECK-LABEL: function Rows::_ZN4RowsC1Ev(Rows *const)
// CHECK:       __aeabi_vec_ctor_nocookie_nodtor) {{.*}}(const unsigned short 3)) (const unsigned short 4)) (conv {{.*}}(funcaddr __far_func void (*)(Holder *const) [[ZEROING]]))
void local() { Holder h = Holder(); }
void members() { Outer o; Rows r; }
// CHECK-LABEL: function _Z5localv()
// CHECK:       expr (fcall void * {{.*}}memset) {{.*}}(conv void * flag=1 (varaddr Holder * [[H:v[0-9]+]]
// CHECK-NEXT:  sync Expression
// CHECK-NEXT:  expr (fcall void {{.*}}Holder::_ZN6HolderC1Ev(Holder *const)) (arg Holder * (argend void) (varaddr Holder * [[H]]
// CHECK:       Errors: none
