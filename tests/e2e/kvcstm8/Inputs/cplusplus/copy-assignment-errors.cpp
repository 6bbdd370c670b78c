// A class with a const or a reference member cannot be assigned: its assignment operator
// cannot be defined, whether "= default" or the compiler declared it.
struct Limits {
  Limits& operator=(const Limits&) = default;
  const int maximum;
  int& source;
  Limits();
};
void reset(Limits& to, const Limits& from) { to = from; }


struct Range {
  const int low;
  Range();
};
void widen(Range& to, Range& from) { to = from; }
