// An object of a class declared but never defined cannot be read, sized, cast to, stepped over
// or assigned (70, 852, 137): the class is no template instance that instantiating could
// complete.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Later;
Later *p;
int read_at_file_scope = *p;
// CHECK: incomplete-class-operands.cpp",[[# @LINE - 1]]  Error[Pe070]: incomplete type is not allowed
int read() { return *p; }
// CHECK: incomplete-class-operands.cpp",[[# @LINE - 1]]  Error[Pe070]: incomplete type is not allowed
int size() { return sizeof(Later); }
// CHECK: incomplete-class-operands.cpp",[[# @LINE - 1]]  Error[Pe070]: incomplete type is not allowed
void step() { p + 1; }
// CHECK: incomplete-class-operands.cpp",[[# @LINE - 1]]  Error[Pe852]: expression must be a pointer to a complete object type
void cast() { (Later)*p; }
// CHECK: incomplete-class-operands.cpp",[[# @LINE - 1]]  Error[Pe070]: incomplete type is not allowed
void assign(Later *q) { *p = *q; }
// CHECK: incomplete-class-operands.cpp",[[# @LINE - 1]]  Error[Pe137]: expression must be a modifiable lvalue
// CHECK: incomplete-class-operands.cpp",[[# @LINE - 2]]  Error[Pe070]: incomplete type is not allowed
