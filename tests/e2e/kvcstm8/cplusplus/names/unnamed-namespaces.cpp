// Unnamed namespaces: every unnamed definition in a scope extends the one unnamed namespace of
// that scope (a second definition of its member is 247), which a directive of its own makes
// visible in the enclosing scope (a file-scope name of the same spelling may be declared
// beside it); a block may not define one (724).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

namespace { int x; int y; }
namespace { int x; }
// CHECK: unnamed-namespaces.cpp",9  Error[Pe247]: variable "<unnamed>::x" has already been defined (at line 8)
int y;
namespace N { namespace { int z; } namespace { long w; } }
int f() { namespace { int q; } return 0; }
// CHECK: unnamed-namespaces.cpp",13  Error[Pe724]: namespace definition is not allowed
