// A struct ending in a flexible array member cannot be an array element: each element's array
// would overlap the next element (1029; GNU C accepts it with warning 1717). A pointer to such
// a struct, and the struct as a member's pointee, stay fine. Before, the array was accepted.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s -o %t.o > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --enable_gnu_compatibility --no_wrap_diagnostics %s -o %t.gnu.o > %t.gnu 2>&1
// RUN: FileCheck --check-prefix=GNU --input-file=%t.gnu --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct message { int length; char text[]; };
typedef struct message message_t;

struct message queue[4];
// CHECK: elements.c",[[@LINE-1]]  Error[Pe1029]: type containing an unknown-size array is not allowed
// GNU: elements.c",[[@LINE-2]]  Warning[Pe1717]: array of elements containing a flexible array member is nonstandard
message_t grid[2][2];
// CHECK: elements.c",[[@LINE-1]]  Error[Pe1029]: type containing an unknown-size array is not allowed
// GNU: elements.c",[[@LINE-2]]  Warning[Pe1717]: array of elements containing a flexible array member is nonstandard
struct message *slots[4];
struct holder { struct message *first; } holders[2];
int length_of(struct message *m) { return m->length; }
// CHECK: Errors: 2
// GNU: Errors: none
