// An array larger than its memory allows (the small data model puts data in the 256-byte memory)
// is reported at its declaration; the array type itself has no position.
// RUN: not kvcstm8 --NCG --data_model=small --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ %s

static unsigned short table[256];
// CHECK: ",[[@LINE-1]]  Error[Pe095]: array is too large
static unsigned char fits[200];
int use(void)
{
  static long history[100];
  // CHECK: ",[[@LINE-1]]  Error[Pe095]: array is too large
  return table[1] + fits[2] + (int)history[3];
}
// CHECK: Errors: 2
