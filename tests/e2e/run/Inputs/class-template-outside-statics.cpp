// Static data members of a class template defined outside the class: initializers that depend
// on the parameters (renamed in one definition), one without an initializer, one unused, and
// an instance used before the definitions.
template<class T, int N> struct Table {
  static int size;
  static T scale;
  static const T* first;
  static long zero;
  static long unused;
  int total() const { return size + int(scale) + int(*first) + int(zero); }
};

int early() { return Table<char, 2>::size; }

template<class T, int N> int Table<T, N>::size = int(sizeof(T)) * N;
template<class U, int M> U Table<U, M>::scale = U(M * 10);
template<class T, int N> const T* Table<T, N>::first = &Table<T, N>::scale;
template<class T, int N> long Table<T, N>::zero;
template<class T, int N> long Table<T, N>::unused = 99;

int main() {
  Table<long, 3> wide;
  Table<char, 2> narrow;
  Table<long, 3>::zero = 7;
  return wide.total() * 100 + narrow.total() + early() * 1000;
}
