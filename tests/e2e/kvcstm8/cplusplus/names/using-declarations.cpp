// C++ using-directives and using-declarations: a directive must name a namespace (725); a
// declaration needs a namespace-qualified name (727), one its namespace declares (20), not a
// class member outside a class (754); one naming what the file scope names already is ignored
// (737); the names it brings in are found in the scope it stands in, at file scope and in a
// block, where a type it names starts a declaration. Embedded C++ has neither (877, 880).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.ec 2>&1
// RUN: FileCheck --check-prefix=EC --input-file=%t.ec %s

namespace N { int x; int y; }
class C { public: int m; };
int g;
using namespace M;
// CHECK: using-declarations.cpp",14  Error[Pe725]: name must be a namespace name
// EC: using-declarations.cpp",14  Error[Pe877]: Embedded C++ does not support namespaces.
using x;
// CHECK: using-declarations.cpp",17  Error[Pe727]: namespace-qualified name is required
// EC: using-declarations.cpp",17  Error[Pe880]: Embedded C++ does not support using-declarations.
using N::z;
// CHECK: using-declarations.cpp",20  Error[Pe020]: identifier "z" is undefined
using C::m;
// CHECK: using-declarations.cpp",22  Error[Pe754]: a class-qualified name is not allowed
using ::g;
// CHECK: using-declarations.cpp",24  Warning[Pe737]: using-declaration ignored -- it refers to the current namespace
using N::x;
using N::x;
int f() { using N::y; return x + y; }
namespace T { struct P { int v; }; typedef int I; }
int k() { using T::P; using T::I; P p; I i = 2; p.v = 1; return p.v + i; }
