// C++ has no flexible array members: an array of unknown bound ending a class is an incomplete
// member (70) and the class is still completed and usable. It ended in an assertion at the
// class's completion, in C++ and Embedded C++ alike.
// RUN: not kvcstm8 --NCG --c++ --no_wrap_diagnostics %s > %t.cpp.out 2>&1
// RUN: FileCheck --input-file=%t.cpp.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --ec++ --no_wrap_diagnostics %s > %t.ecpp.out 2>&1
// RUN: FileCheck --input-file=%t.ecpp.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Packet { unsigned char length; unsigned char payload[]; };
// CHECK: flexible-array-members.cpp",[[# @LINE - 1]]  Error[Pe070]: incomplete type is not allowed
struct { int count; long samples[]; } log_block;
// CHECK: flexible-array-members.cpp",[[# @LINE - 1]]  Error[Pe070]: incomplete type is not allowed
struct Frame { char kind; char body[]; char crc; };
// CHECK: flexible-array-members.cpp",[[# @LINE - 1]]  Error[Pe070]: incomplete type is not allowed

int first_length(Packet *p) { return p->length + log_block.count; }
// CHECK: Errors: 3
