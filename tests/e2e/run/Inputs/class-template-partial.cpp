/* Partial specializations choose the definition of an instance: by pointer, by a repeated
   parameter, by a nontype value, by const, and the more specialized of two that match. */
template<class T, class U> struct Pair { int kind() { return 1; } };
template<class T> struct Pair<T, T> { int kind() { return 2; } };
template<class T> struct Pair<T*, T> { T held; int kind() { return 3 + held; } };
template<class T> struct Pair<T*, T*> { int kind() { return 4; } };

template<class T> struct Traits { enum { size = sizeof(T), pointer = 0 }; };
template<class T> struct Traits<T*> { enum { size = Traits<T>::size, pointer = 1 + Traits<T>::pointer }; };
template<class T> struct Traits<const T> { enum { size = Traits<T>::size + 10, pointer = Traits<T>::pointer }; };

template<class T, int N> struct Buf { T data[N]; int count() { return N; } };
template<class T> struct Buf<T, 0> { int count() { return 100; } };
template<int N> struct Buf<char, N> { char data[N + 1]; int count() { return 50 + N; } };

int main() {
  Pair<char, long> a;
  Pair<int, int> b;
  Pair<char*, char> c;
  c.held = 2;
  Pair<long*, long*> d;
  Buf<int, 3> e;
  Buf<long, 0> f;
  Buf<char, 4> g;
  int pointers = Traits<char**>::pointer + Traits<const long*>::pointer;
  int sizes = Traits<const char*>::size + Traits<char>::size;
  return a.kind() + b.kind() * 10 + c.kind() * 100 + d.kind() * 1000 + e.count() + f.count() + g.count() +
         int(sizeof(g)) * 7 + pointers * 3 + sizes;
}
