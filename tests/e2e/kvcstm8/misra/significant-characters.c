// MISRA C's significant characters: an identifier longer than 31 characters whose first 31 an
// earlier identifier of the unit had, in any scope, is reported with that earlier one; a
// redeclaration of the same identifier and identifiers of at most 31 characters are not.
// Without the rule nothing is reported.
// RUN: not kvcstm8 --NCG --misrac2004=5.1 --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: not kvcstm8 --NCG --misrac1998=11 --no_wrap_diagnostics %s > %t.1998 2>&1
// RUN: FileCheck --check-prefix=RULE11 --input-file=%t.1998 %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.off 2>&1
// RUN: FileCheck --check-prefix=OFF --input-file=%t.off %s

extern int count_of_bytes_received_in_buffer_a;
int count_of_bytes_received_in_buffer_a;
int count_of_bytes_received_in_buffer_b;
// CHECK: significant-characters.c",[[@LINE-1]]  Error[Pm009]: symbol has the same initial 31 characters as variable "count_of_bytes_received_in_buffer_a" (declared at line [[@LINE-2]])
// RULE11: significant-characters.c",[[@LINE-2]]  Error[Pm009]: {{.*}}(MISRA C 1998 rule 11)

// 31 characters: not compared.
int count_of_bytes_received_in_buf;
int count_of_bytes_received_in_bu_x;

void report(int count_of_bytes_received_in_buffer_c);
// CHECK: significant-characters.c",[[@LINE-1]]  Error[Pm009]: symbol has the same initial 31 characters as variable "count_of_bytes_received_in_buffer_a"

struct status_of_the_receiver_in_channel_one { int mode; };
int poll(void) { int status_of_the_receiver_in_channel_two = 1; return status_of_the_receiver_in_channel_two; }
// CHECK: significant-characters.c",[[@LINE-1]]  Error[Pm009]: symbol has the same initial 31 characters as struct "status_of_the_receiver_in_channel_one"
// CHECK: Errors: 3
// OFF: Errors: none
