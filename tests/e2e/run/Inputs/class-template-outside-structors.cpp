// Constructors and destructors of class templates defined outside the class.
int destroyed = 0;

template<class T> struct Base {
  T seed;
  Base(T s);
};

template<class T> Base<T>::Base(T s) : seed(s) {}

template<class T, int N> struct Cell : Base<T> {
  T value;
  int* log;
  Cell();
  Cell(T v, int* out);
  Cell(const Cell& other);
  ~Cell();
  T get() const { return T(value + this->seed); }
};

template<class T, int N> Cell<T, N>::Cell() : Base<T>(T(N)), value(1), log(0) {}

template<class U, int M> Cell<U, M>::Cell(U v, int* out) : Base<U>(U(M)), value(v), log(out) {
  if (log) *log += 1;
}

// Doubles the value but keeps the seed, and shares the log pointer without adding 1 to the log.
template<class T, int N> Cell<T, N>::Cell(const Cell& other) : Base<T>(other.seed), value(T(other.value * 2)), log(other.log) {}

template<class T, int N> Cell<T, N>::~Cell() {
  destroyed += N;
  if (log) *log += 100;
}

int run() {
  // Declared outside the block because the destructors of b and c still write to it.
  int log = 0;
  int sum = 0;
  {
    Cell<char, 2> a;
    Cell<long, 3> b(40L, &log);
    Cell<long, 3> c(b);
    sum = a.get() + int(b.get()) + int(c.get());
  }
  // All three destructors have run by now: 129 + (1 + 100 + 100) + (3 + 3 + 2) = 338.
  return sum + log + destroyed;
}

int main() { return run(); }
