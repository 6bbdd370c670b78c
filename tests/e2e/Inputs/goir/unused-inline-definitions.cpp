// C++ routines every unit that uses them defines again, which this unit does not use: none of
// them is defined here. Those that the source, a pragma or the class's table keeps stay.
inline int unused_inline() { return 1; }
struct Gauge {
  int value;
  Gauge() : value(0) {}
  ~Gauge() { value = -1; }
  int read() const { return value; }
  static int scale() { return 10; }
  friend int peek(const Gauge& g) { return g.value; }
};
struct Holder { ~Holder(); };
struct Wrapper { Holder held; };

inline int required_inline() { return 2; }
#pragma required=required_inline
int requiring() { return 0; }
inline int kept_inline() { return 5; }
#pragma keep_definition=kept_inline
struct Dynamic { virtual int id() { return 4; } };
Dynamic* make_dynamic() { return new Dynamic; }
#ifdef GNU
__attribute__((used)) inline int used_inline() { return 6; }
#elif defined(ROOT)
__root inline int rooted_inline() { return 3; }
#endif
