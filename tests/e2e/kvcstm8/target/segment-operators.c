// The segment operators of the extended language: a segment's begin and end are pointers to its
// memory and qualifiers, its size an integer of that memory's index width; all three are
// link-time constants that initialize static data. An undeclared segment and a name that is no
// string are reported.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -e %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

#pragma segment="FAR_DATA" __far 4
#pragma section="CONSTANTS" const
#pragma section="PLAIN"

void __far *far_start = __segment_begin("FAR_DATA");
void __far *far_end = __segment_end("FAR_DATA");
const void *constants = __segment_begin("CONSTANTS");
typedef char far_pointer_is_3[sizeof(__segment_begin("FAR_DATA")) == 3 ? 1 : -1];
typedef char far_size_is_2[sizeof(__segment_size("FAR_DATA")) == 2 ? 1 : -1];
unsigned int far_bytes = __segment_size("FAR_DATA");
void *plain = __segment_begin("PLAIN");

unsigned int plain_size(void) { return __segment_size("PLAIN") + (unsigned int)__segment_size("CONSTANTS"); }

void *constants_writable = __segment_begin("CONSTANTS");
// CHECK: segment-operators.c",[[@LINE-1]]  Error[Pe144]: a value of type "void const *" cannot be used to initialize an entity of type "void *"
// CHECK: segment-operators.c",[[@LINE-2]]  Error[Pe028]: expression must have a constant value
void *missing = __segment_end("MISSING");
// CHECK: segment-operators.c",[[@LINE-1]]  Error[Pa053]: segment/section has not been declared using #pragma segment/section
void *unnamed = __segment_begin(FAR_DATA);
// CHECK: segment-operators.c",[[@LINE-1]]  Error[Pe1038]: expected a string literal
// CHECK: Errors: 4
