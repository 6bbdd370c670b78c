// "::name" means what the file scope declares (with the namespaces its using-directives nominate),
// never a namespace's member of that name met on the way out: a call takes the file scope's
// function, and a name only a namespace declares is undefined (20), in an expression and in a
// using-declaration, which then leaves the block's own declaration of the name alone.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int one();
namespace Bus { int one(int width); int read() { return ::one() + one(8); } }
namespace Spi { int level(); }
using namespace Spi;
namespace Bus { int sample() { return ::level(); } }
namespace Port {
int two();
int twice() { return ::two(); }
// CHECK: global-scope-names.cpp",[[#@LINE-1]]  Error[Pe020]: identifier "two" is undefined
namespace { int pick(int b) { using ::two; int two(); return b; } }
// CHECK: global-scope-names.cpp",[[#@LINE-1]]  Error[Pe020]: identifier "two" is undefined
}
// CHECK: Errors: 2
