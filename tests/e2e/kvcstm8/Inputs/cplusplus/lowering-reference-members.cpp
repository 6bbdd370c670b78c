// Reference data members: the member holds the address of the object it refers to; a use reads
// that address and reaches the object through it.
struct Port {
  unsigned char DDR, ODR;
};

struct Pin {
  Pin(Port &port, int &count) : port_(port), count_(count) {}
  void set() {
    port_.ODR = 1;
    count_ = 7;
  }
  Port &port_;
  int &count_;
};

int read(Pin &pin) { return pin.count_; }
void set_pin(Pin &pin) { pin.set(); }
