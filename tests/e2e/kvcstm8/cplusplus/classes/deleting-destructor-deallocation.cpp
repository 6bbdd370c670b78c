// A deleting destructor frees its object by the operator delete that the class's scope finds:
// a base's, or the global one when the class declares only operator delete[], which is another
// name and hides nothing.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --input-file=%t.lowered --implicit-check-not="Internal error" %s

struct Arrays { virtual ~Arrays(); void operator delete[](void*); int v; };
Arrays::~Arrays() {}

struct Pool { void operator delete(void*); int w; };
struct Pooled : Pool { virtual ~Pooled(); };
Pooled::~Pooled() {}

// CHECK-LABEL: function Arrays::_ZN6ArraysD0Ev(Arrays *const)
// CHECK:       (fcall void {{.*}}_ZdlPv(void *)) (arg void *
// CHECK-LABEL: function Pooled::_ZN6PooledD0Ev(Pooled *const)
// CHECK:       (fcall void {{.*}}Pool::_ZN4PooldlEPv(void *)) (arg void *
// CHECK:       Errors: none
