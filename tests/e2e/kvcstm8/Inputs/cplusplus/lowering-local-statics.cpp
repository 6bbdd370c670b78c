// A local static built by its constructor: built the first time control passes its
// declaration, under a guard, and its destruction registered for the program's end then.
struct counter {
  counter();
  ~counter();
  int n;
};

int bump() {
  static counter c;
  return ++c.n;
}
