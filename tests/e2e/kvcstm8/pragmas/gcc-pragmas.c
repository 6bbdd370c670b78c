// With GNU compatibility the GCC pragmas are known but have no effect: each draws warning
// Pe1675 at its first token, in both the directive and the operator form, and the unit
// compiles on. Without GNU compatibility "GCC" is no pragma at all (Pe161).
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --enable_gnu_compatibility %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.plain 2>&1
// RUN: FileCheck --check-prefix=PLAIN --input-file=%t.plain %s

#pragma GCC diagnostic push
// CHECK: gcc-pragmas.c",[[@LINE-1]]  Warning[Pe1675]: unrecognized GCC pragma
// PLAIN: gcc-pragmas.c",[[@LINE-2]]  Warning[Pe161]: unrecognized #pragma
#pragma GCC diagnostic ignored "-Wunused-variable"
// CHECK: gcc-pragmas.c",[[@LINE-1]]  Warning[Pe1675]: unrecognized GCC pragma
int counter;
void tick(void) {
#pragma GCC unroll 4
  // CHECK: gcc-pragmas.c",[[@LINE-1]]  Warning[Pe1675]: unrecognized GCC pragma
  for (int i = 0; i < 4; ++i) counter += i;
}
_Pragma("GCC diagnostic pop") int after;
// CHECK: gcc-pragmas.c",[[@LINE-1]]  Warning[Pe1675]: unrecognized GCC pragma
#pragma GCC
// CHECK: gcc-pragmas.c",[[@LINE-1]]  Warning[Pe1675]: unrecognized GCC pragma
// CHECK: Errors: none
