/* The in-class template lets each including unit instantiate add itself. */
struct Accumulator {
  int total;
  template<class T> int add(T v) {
    total += int(v);
    return total;
  }
};
int add_elsewhere(Accumulator& a);
