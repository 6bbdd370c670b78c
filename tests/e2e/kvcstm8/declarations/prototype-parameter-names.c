// The parameter names of a prototype that no body follows end with it: a file-scope object of the
// same name declared before is the one later code uses, and a name only a prototype gave draws
// 20 (not 411 "a parameter is not allowed", nor an internal error under sizeof). Definitions keep
// their parameters for their bodies, and a definition may name its parameters as a prototype did.
// A tag a prototype's parameter declares first belongs to that prototype alone (the lowering
// met its scope among the file's and the block's and stopped).
// RUN: goirc --no_wrap_diagnostics %s > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not="Internal error" --implicit-check-not=Error[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int count;
void set_count(int count);
typedef int (*reader)(char *reply, unsigned room);
int (*hook)(int level);
int current(void) { return count; }
// CHECK-LABEL: function current
// CHECK-NEXT: var v1 count
// CHECK:      return (load int var=v1 off=0 (varaddr int * v1))
void set_count(int count) { (void)count; }
int through(reader r, char *reply) { return r(reply, sizeof reply); }
void send_frame(struct frame *out);
int pack(struct packet { int length; } *p);
void flush_all(void) {
  void drain(struct queue *q);
  drain(0);
  send_frame(0);
}
// CHECK-LABEL: function flush_all
// CHECK:      fcall void {{.*}}drain
// CHECK:      fcall void {{.*}}send_frame
// CHECK:      Errors: none

#ifdef ERRORS
int room_left(void) { return sizeof room; }
// ERRORS: prototype-parameter-names.c",[[# @LINE - 1]]  Error[Pe020]: identifier "room" is undefined
int level_now(void) { return level; }
// ERRORS: prototype-parameter-names.c",[[# @LINE - 1]]  Error[Pe020]: identifier "level" is undefined
#endif
