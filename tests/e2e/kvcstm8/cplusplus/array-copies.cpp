// The copy constructor the compiler defines copies an array member of a class with a copy
// constructor of its own element by element, through the run-time routine that takes the
// destination, the source, the element size, the count (of the innermost elements) and the copy
// constructor. With exceptions on, a copy constructor that may throw and a destructor get the
// routine that also takes the destructor, to destroy the copies made when one throws.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.on 2>&1
// RUN: FileCheck --check-prefixes=BOTH,ON --input-file=%t.on --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ --no_exceptions %s > %t.off 2>&1
// RUN: FileCheck --check-prefixes=BOTH,OFF --input-file=%t.off --implicit-check-not="Internal error" %s
// RUN: FileCheck --check-prefixes=DEFAULTS,DEFAULTS-ON --input-file=%t.on %s
// RUN: FileCheck --check-prefixes=DEFAULTS,DEFAULTS-OFF --input-file=%t.off %s

int mayThrow();
struct Part { Part(); Part(const Part& o) : v(o.v + mayThrow()) {} ~Part() {} int v; };
struct Quiet { Quiet(); Quiet(const Quiet& o) throw() : v(o.v) {} ~Quiet() {} int v; };
struct Plain { Plain(); Plain(const Plain& o) : v(o.v) {} int v; };
struct Holder { int n; Part parts[3]; };
struct Rows { Quiet rows[2][2]; Plain plain[4]; };

Holder copy(const Holder& h) { Holder c(h); return c; }
// BOTH-LABEL: function Holder::_ZN6HolderC1ERKS_(Holder *const, Holder const &)
// BOTH:       expr (store int {{.*}}(load Holder const & var=[[SRC:v[0-9]+]]
// ON:         expr (fcall void {{.*}}__cxa_vec_cctor) {{.*}}Part::_ZN4PartD1Ev(Part *const)))) (conv {{.*}}Part::_ZN4PartC1ERKS_(Part *const, Part const &)))) (const unsigned short 2)) (const unsigned short 3)) (conv void * flag=1 (addradd Part const (*)[3] (load Holder const & var=[[SRC]] {{.*}}(const short 2)))) (conv void * flag=1 (addradd Part (*)[3] (load Holder * var=[[DST:v[0-9]+]] {{.*}}(const short 2)))))
// OFF:        expr (fcall void {{.*}}__aeabi_vec_cctor_nocookie_nodtor) {{.*}}Part::_ZN4PartC1ERKS_(Part *const, Part const &)))) (const unsigned short 3)) (const unsigned short 2)) (conv void * flag=1 (addradd Part const (*)[3] (load Holder const & var=[[SRC]] {{.*}}(const short 2)))) (conv void * flag=1 (addradd Part (*)[3] {{.*}}(const short 2)))))

// A copy constructor that cannot throw, and elements without a destructor, need no destructor
// passed; an array of arrays is copied as its innermost elements.
void copy_rows(const Rows& r) { Rows c(r); }
// BOTH-LABEL: function Rows::_ZN4RowsC1ERKS_(Rows *const, Rows const &)
// BOTH-NEXT:  var
// BOTH-NEXT:  var
// BOTH-NEXT:  enter
// BOTH:       expr (fcall void {{.*}}__aeabi_vec_cctor_nocookie_nodtor) {{.*}}Quiet::_ZN5QuietC1ERKS_(Quiet *const, Quiet const &)))) (const unsigned short 4)) (const unsigned short 2)) (conv void * flag=1 (addradd Quiet const (*)[2][2] {{.*}}(const short 0)))) (conv void * flag=1 (addradd Quiet (*)[2][2] {{.*}}(const short 0)))))
// BOTH:       expr (fcall void {{.*}}__aeabi_vec_cctor_nocookie_nodtor) {{.*}}Plain::_ZN5PlainC1ERKS_(Plain *const, Plain const &)))) (const unsigned short 4)) (const unsigned short 2)) (conv void * flag=1 (addradd Plain const (*)[4] {{.*}}(const short 8)))) (conv void * flag=1 (addradd Plain (*)[4] {{.*}}(const short 8)))))
// BOTH:       Errors: none

// A copy constructor with a further parameter that has a default: the run-time routine passes the
// element and its source alone, so it calls a routine of the two that passes them on with the
// default.
struct Tagged { Tagged(); Tagged(const Tagged& o, int tag = 7); ~Tagged(); int v; };
struct Tags { Tagged tags[2]; };
void copy_tags(const Tags& t) { Tags c(t); }
// DEFAULTS:       function <Unnamed [[TAGGED:[0-9]+]]> header [] full []
// DEFAULTS-NEXT:  var [[ELEMENT:v[0-9]+]]
// DEFAULTS-NEXT:  var [[SOURCE:v[0-9]+]]
// DEFAULTS-NEXT:  enter
// DEFAULTS-NEXT:  expr (fcall void {{.*}}Tagged::_ZN6TaggedC1ERKS_i(Tagged *const, Tagged const &, int)) (arg Tagged * (arg Tagged const & (arg int (argend void) (const int 7)) (load Tagged const & var=[[SOURCE]] {{.*}}(load Tagged * var=[[ELEMENT]]
// DEFAULTS-LABEL: function Tags::_ZN4TagsC1ERKS_(Tags *const, Tags const &)
// DEFAULTS-ON:  expr (fcall void {{.*}}__cxa_vec_cctor) {{.*}}Tagged::_ZN6TaggedD1Ev(Tagged *const)))) (conv {{.*}}<Unnamed [[TAGGED]]>))) (const unsigned short 2)) (const unsigned short 2))
// DEFAULTS-OFF: expr (fcall void {{.*}}__aeabi_vec_cctor_nocookie_nodtor) {{.*}}<Unnamed [[TAGGED]]>))) (const unsigned short 2)) (const unsigned short 2))
// DEFAULTS:     Errors: none
