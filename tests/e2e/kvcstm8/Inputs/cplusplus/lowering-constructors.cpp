// A constructor initializing its members before its body runs, one with a const member, and
// a destructor: each is its own complete-object variant, and a base-object variant calls it.
struct meter {
  int reading;
  const int limit;
  meter(int start, int top) : reading(start), limit(top) { reading = reading + 1; }
  ~meter() { reading = 0; }
  int headroom() const { return limit - reading; }
};

struct flag {
  char set;
  flag() { set = 1; }
};

// Derived classes build and destroy their bases through the base-object variants.
struct gauge : meter {
  gauge() : meter(0, 10) {}
};
struct banner : flag {};
gauge made_gauge;
banner made_banner;
