// Overloads that differ in the memory of a reference parameter: an object binds the reference
// in its own memory better than one in another memory it also converts to, so the call is not
// ambiguous (the implicit copy assignments are declared for every memory the same way).
// RUN: goirc --no_wrap_diagnostics --c++ -e %s > %t.lowered 2>&1
// RUN: FileCheck --input-file=%t.lowered --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Sample { int v; int merge(const Sample __huge&); int merge(const Sample&); };
int plain(Sample& s) { return s.merge(s); }
// CHECK: return (fcall int {{.*}} Sample::_ZN6Sample5mergeERKS_(Sample *const, Sample const &))

int read(const int __huge&);
int read(const int&);
int near_value(int& x) { return read(x); }
// CHECK: return (fcall int {{.*}} _Z4readRKi(int const &))
int __huge far_value;
int huge_value(void) { return read(far_value); }
// CHECK: return (fcall int {{.*}} _Z4readRU6__hugeKi(int const __huge &))

struct Buffer { Buffer& operator=(const Buffer&); Buffer& operator=(const Buffer __huge&); int b; };
void copy(Buffer& to, Buffer& from) { to = from; }
// CHECK: _ZN6BufferaSERKS_(Buffer *const, Buffer const &)
// CHECK: Errors: none
