// A reference data member stands for the object it refers to: selected from an object, through
// a pointer or through the implicit "this", it is an lvalue of the referred type (its value
// read, its members selected, assigned, incremented), and a const member function may still
// modify the referred object. The unit has errors, so it ends after the front end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct Port {
  unsigned char DDR, ODR;
};

class Pin {
public:
  Pin(Port &port, int &count) : port_(port), count_(count) {}
  void set() {
    port_.ODR |= 1;
    ++count_;
    count_ += port_.DDR;
  }
  void bump() const { count_++; }
  int twice() const { return count_ * 2; }
  int *where() { return count_; }
  // CHECK: reference-members.cpp",[[# @LINE - 1]]  Error[Pe120]: return value type ("int") does not match the function type ("int *")
  Port &port_;
  int &count_;
};

int use(Pin &pin, Pin *p) {
  pin.port_.DDR = 3;
  p->port_.ODR = (unsigned char)pin.count_;
  p->count_ = pin.count_ + 1;
  int *q = p->count_;
  // CHECK: reference-members.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "int" cannot be used to initialize an entity of type "int *"
  Port *r = pin.port_;
  // CHECK: reference-members.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "Port" cannot be used to initialize an entity of type "Port *"
  return p->twice();
}
