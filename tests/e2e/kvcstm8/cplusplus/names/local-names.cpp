// The locals of C++ function bodies are named before the bodies are lowered: statics of a
// routine (two of one name in two blocks, one in a namespace's routine) and a block-scope
// routine declaration. The names themselves show only where the unit reaches the back end; here
// the bodies must get past the naming and through the lowering cleanly.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out %s

int counter(int step) {
  { static int total = 0; }
  { static int total = 1; }
  int twice(int);
  return step;
}
namespace n {
int next() { static int value = 2; return value; }
}
// CHECK-NOT: {{Error|Warning}}[
// CHECK-NOT: [Front end]: {{.*(name_local_types_and_scopes|assign_local_static_external_name|add_discriminator|mangled)}}
// CHECK: Errors: none
