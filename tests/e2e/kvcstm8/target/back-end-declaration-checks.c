// The back end's target control checks each declaration as the front end meets it: an
// interrupt function takes no parameters and returns nothing, main is no interrupt function,
// and an inline function cannot be root as well. Each refusal is an error at its declaration,
// after which the compilation goes on (the later declarations are checked too) and ends with
// the status of an error; a unit with errors converts nothing. A segment used for code and
// then for data draws a warning naming both uses with their memories.
// RUN: kvcstm8 -e --no_wrap_diagnostics %s -o %t.o > %t.out 2>&1; test $? = 2
// RUN: FileCheck --input-file=%t.out %s --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error"

__interrupt void with_parameter(int x);
// CHECK: checks.c",[[@LINE-1]]  Error[Be014]: an interrupt function can not have parameters (implicit or explicit)
__interrupt int with_result(void);
// CHECK: checks.c",[[@LINE-1]]  Error[Be017]: an interrupt function can only return void
__interrupt void main(void);
// CHECK: checks.c",[[@LINE-1]]  Error[Be018]: main can not be interrupt, trap, or monitor
inline __root void rooted(void) {}
// CHECK: checks.c",[[@LINE-1]]  Error[Be031]: an inline function cannot be root as well
__interrupt void handler(void);
void plain(int a);
void in_segment(void) @ "SHARED";
__no_init int shared @ "SHARED";
// CHECK: checks.c",[[@LINE-1]]  Warning[Be006]: possible conflict for segment/section "SHARED": at line [[@LINE-2]] it is used for a function in __far_func memory, here it is used for a no_init writable variable in __near memory
// CHECK: Errors: 4
// CHECK: Warnings: 1
