// A deleting destructor frees its object by the operator delete that the class's scope finds:
// a base's, or the global one when the class declares only operator delete[], which is another
// name and hides nothing. A class with a virtual destructor whose scope finds only placement
// forms has nothing to free by: its destructor's definition, written or implicit, is an error.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ %s

struct Arrays { virtual ~Arrays(); void operator delete[](void*); int v; };
Arrays::~Arrays() {}

struct Pool { void operator delete(void*); int w; };
struct Pooled : Pool { virtual ~Pooled(); };
Pooled::~Pooled() {}

#ifdef ERRORS
struct Placed { virtual ~Placed(); void operator delete(void*, int); };
Placed::~Placed() {}
// ERRORS: "{{.*}}",[[@LINE-1]]  Error[Pe1555]: a non-placement operator delete must be visible in a class with a virtual destructor

struct Placing { void operator delete(void*, long); };
struct Inherits : Placing { virtual ~Inherits() {} };
// ERRORS: "{{.*}}",[[@LINE-1]]  Error[Pe1555]

struct Virtual { virtual ~Virtual() {} };
struct Implicit : Virtual { int v; void operator delete(void*, int); };
void use() { Implicit i; }
// ERRORS: "{{.*}}",[[@LINE-1]]  Error[Pe1555]

// The usual form beside a placement one, a placement operator delete[] alone, and a
// destructor that is not virtual: nothing to report.
struct Both { virtual ~Both() {} void operator delete(void*); void operator delete(void*, int); };
struct ArrayPlaced { virtual ~ArrayPlaced() {} void operator delete[](void*, int); };
struct Plain { ~Plain() {} void operator delete(void*, int); };
Plain plain;
// ERRORS: Errors: 3
#endif

// CHECK-LABEL: function Arrays::_ZN6ArraysD0Ev(Arrays *const)
// CHECK:       (fcall void {{.*}}_ZdlPv(void *)) (arg void *
// CHECK-LABEL: function Pooled::_ZN6PooledD0Ev(Pooled *const)
// CHECK:       (fcall void {{.*}}Pool::_ZN4PooldlEPv(void *)) (arg void *
// CHECK:       Errors: none
