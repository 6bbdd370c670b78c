/* Class values returned by calls and temporaries of classes: a plain structure returned and
   copied, a member function's result used at once, and temporaries built by constructors,
   bound to references and called on. */
struct pair {
  int first;
  int second;
};

pair make_pair(int a, int b) {
  pair p;
  p.first = a;
  p.second = b;
  return p;
}

class ticks {
public:
  ticks() : value(0) {}
  explicit ticks(int v) : value(v) {}
  ticks plus(const ticks &other) const { return ticks(value + other.value); }
  int get() const { return value; }

private:
  int value;
};

int sum() {
  pair p = make_pair(1, 2);
  return p.first + make_pair(3, 4).second;
}

int later(int start) {
  ticks now(start);
  return now.plus(ticks(5)).get() + ticks(7).get();
}
