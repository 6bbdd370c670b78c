// The kind of a class's type information object: a class whose only base is not a plain public
// one at offset 0 (protected, virtual, or after the class's own table pointer) is a
// __vmi_class_type_info with one base entry (its object, then offset << 8 | 2 when public, | 1
// when virtual, where a virtual base's entry holds the offset of its offset in the table). A
// pointer's object carries the pointee's qualifiers (const 1, volatile 2) and 8 for a pointer to an
// incomplete class, and a pointer the run-time library does not define (to a const volatile char,
// to an incomplete class) is defined in the unit that names it.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not="Internal error" %s

namespace std { class type_info { public: virtual ~type_info(); const char* name() const; }; }

struct A { virtual ~A(); };
struct D { int d; };
struct P : protected A { virtual ~P(); };
struct V : virtual A { virtual ~V(); };
struct N : D { virtual ~N(); };
struct Incomplete;
P::~P() {}
V::~V() {}
N::~N() {}
const std::type_info& cv_pointer() { return typeid(const volatile char*); }
const std::type_info& incomplete_pointer() { return typeid(Incomplete*); }

// CHECK:      data _ZTI1P
// CHECK-NEXT:   addr {{.*}} _ZTVN10__cxxabiv121__vmi_class_type_infoE+6
// CHECK-NEXT:   addr char const * _ZTS1P+0
// CHECK-NEXT:   int unsigned int 0
// CHECK-NEXT:   int unsigned int 1
// CHECK-NEXT:   addr __class_type_info const * _ZTI1A+0
// CHECK-NEXT:   int long 0
// CHECK:      data _ZTI1V
// CHECK-NEXT:   addr {{.*}} _ZTVN10__cxxabiv121__vmi_class_type_infoE+6
// CHECK-NEXT:   addr char const * _ZTS1V+0
// CHECK-NEXT:   int unsigned int 0
// CHECK-NEXT:   int unsigned int 1
// CHECK-NEXT:   addr __class_type_info const * _ZTI1A+0
// CHECK-NEXT:   int long -3069
// CHECK:      data _ZTI1N
// CHECK-NEXT:   addr {{.*}} _ZTVN10__cxxabiv121__vmi_class_type_infoE+6
// CHECK-NEXT:   addr char const * _ZTS1N+0
// CHECK-NEXT:   int unsigned int 0
// CHECK-NEXT:   int unsigned int 1
// CHECK-NEXT:   addr __class_type_info const * _ZTI1D+0
// CHECK-NEXT:   int long 514
// CHECK:      data _ZTIPVKc
// CHECK-NEXT:   addr {{.*}} _ZTVN10__cxxabiv119__pointer_type_infoE+6
// CHECK-NEXT:   addr char const * _ZTSPVKc+0
// CHECK-NEXT:   int unsigned int 3
// CHECK-NEXT:   addr __type_info const * _ZTIc+0
// CHECK:      data _ZTIP10Incomplete
// CHECK-NEXT:   addr {{.*}} _ZTVN10__cxxabiv119__pointer_type_infoE+6
// CHECK-NEXT:   addr char const * _ZTSP10Incomplete+0
// CHECK-NEXT:   int unsigned int 8
// CHECK-NEXT:   addr __type_info const * _ZTI10Incomplete+0
// CHECK:      Errors: none
