// A static data member of a class template instance with a constructor and a destructor, which
// every unit using it defines and initializes.
int made();
struct Noisy {
  int v;
  Noisy() : v(made()) {}
  ~Noisy();
};
template <class T> struct Box {
  static Noisy n;
};
template <class T> Noisy Box<T>::n;
int use() { return Box<int>::n.v; }
