// A class with a const or a reference member cannot be assigned: its assignment operator
// cannot be defined.
struct Limits {
  Limits& operator=(const Limits&) = default;
  const int maximum;
  int& source;
  Limits();
};
void reset(Limits& to, const Limits& from) { to = from; }

