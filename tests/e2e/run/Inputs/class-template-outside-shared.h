/* A class template whose members are all defined outside the class; both units of the program
   use the Pair<int> members. */
template <class T> struct Pair {
  static T base;
  T a, b;
  Pair(T x, T y);
  ~Pair();
  T sum() const;
};

template <class T> T Pair<T>::base = T(100);
template <class T> Pair<T>::Pair(T x, T y) : a(x), b(y) {}
template <class T> Pair<T>::~Pair() { a = b = 0; }
template <class T> T Pair<T>::sum() const { return T(base + a + b); }

int from_other_unit();
