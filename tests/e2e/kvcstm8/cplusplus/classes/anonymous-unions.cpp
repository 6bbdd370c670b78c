// Anonymous unions in C++ classes: their members are members of the class, reached through the
// unnamed field (register-header style: a byte and its bit-fields share storage); a union has
// no private or protected members (363) nor member functions (364), and a named type declared
// in it is nonstandard (1055); the enumerators of an enumeration declared in it are the
// class's, the block's or the namespace's. The error first stops the run before the lowering.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error --implicit-check-not=Warning --implicit-check-not="Internal error" %s

int stop = undeclared;
// CHECK: anonymous-unions.cpp",[[@LINE-1]]  Error[Pe020]: identifier "undeclared" is undefined

class Port {
public:
  union {
    unsigned char value;
    struct { unsigned char low : 4; unsigned char high : 4; } nibbles;
  };
  unsigned char direction;
  unsigned char read() { return value + nibbles.high + direction; }
  void write(unsigned char byte) { value = byte; }
};
char port_size[sizeof(Port) == 2 ? 1 : -1];

struct Nested {
  union { int whole; union { char first; char second; }; };
  int sum() { return whole + first + second; }
};
char nested_size[sizeof(Nested) == 2 ? 1 : -1];

struct Checked {
  union { int a; private: int b; protected: int c; };
  // CHECK: anonymous-unions.cpp",[[@LINE-1]]  Error[Pe363]: an anonymous union may not have private or protected members
  union { int d; void f(); void g(); };
  // CHECK: anonymous-unions.cpp",[[@LINE-1]]  Error[Pe364]: an anonymous union may not have member functions
  union { struct Inner { int x; } inner; int e; };
  // CHECK: anonymous-unions.cpp",[[@LINE-1]]  Warning[Pe1055]: a type may not be declared inside an anonymous union
};
class Mode {
  union { unsigned char raw; enum { idle, busy = 4 }; };
public:
  int state() const { return raw == busy ? idle : busy; }
};
int local_mode() {
  union { int held; enum { ready = 2 }; };
  held = ready;
  return held;
}
static union { int shared; enum { limit = 3 }; };
int global_limit() { return limit + shared + int(sizeof(Mode)); }
// CHECK: Errors: 3
// CHECK: Warnings: 1
