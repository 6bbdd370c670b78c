// Virtual base classes: a class reached through several virtual derivations is one subobject,
// placed after the fields of the most derived class, which finds it through a table pointer (the
// first base with one shares it, and a nearly empty virtual base does too). Sizes are checked
// by arrays whose bound is -1 when they are wrong; a class named both virtually and not is two
// subobjects (286); the most open derivation decides the access. The errors stop the run before
// the lowering.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.ec 2>&1
// RUN: FileCheck --check-prefix=EC --input-file=%t.ec %s

struct Node { int id; };
struct Sender : virtual Node { int sent; };
// EC: virtual-bases.cpp",[[#@LINE-1]]  Error[Pe882]: Embedded C++ does not support multiple or virtual inheritance
struct Receiver : private virtual Node { int received; };
struct Transceiver : Sender, Receiver { int channel; };

// Table pointer 2 and sent 2, then the Node; Transceiver shares Sender's pointer.
char node_size[sizeof(Node) == 2 ? 1 : -1];
char sender_size[sizeof(Sender) == 6 ? 1 : -1];
char transceiver_size[sizeof(Transceiver) == 12 ? 1 : -1];

struct Empty {};
struct Flagged : virtual Empty { char flag; };
char flagged_size[sizeof(Flagged) == 3 ? 1 : -1];

struct Interface { virtual void run(); };
struct Task : virtual Interface {};
char task_size[sizeof(Task) == 2 ? 1 : -1];

struct Plain : Node {};
struct Mixed : Plain, virtual Node {};
struct Hidden : private virtual Node {};
struct Outside : Hidden {};

void use(Transceiver* t, Mixed* m, Outside* o) {
  Node* one = t;
  int id = t->id;
  Node* two = m;
// CHECK: virtual-bases.cpp",[[#@LINE-1]]  Error[Pe286]: base class "Node" is ambiguous
  Node* three = o;
// CHECK: virtual-bases.cpp",[[#@LINE-1]]  Error[Pe269]: conversion to inaccessible base class "Node" is not allowed
}
// CHECK: Errors: 2
