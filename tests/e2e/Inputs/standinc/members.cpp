// A member function defined outside its class.
struct counter {
  int value;
  int bump(int by);
  void reset();
};
int counter::bump(int by) { value = value + by; return value; }
counter c;
