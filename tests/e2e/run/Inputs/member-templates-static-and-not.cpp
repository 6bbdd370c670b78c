// Static and nonstatic member templates of one name, each defined outside its class: the
// definition takes the object type of the template it defines, in either order of declaration.
struct S {
  template <class T> static int f(T);
  template <class T> int f(T*);
  template <class T> int g(T*);
  template <class T> static int g(T);
  int k;
};

template <class T> int S::f(T v) { return int(v) * 3; }
template <class T> int S::f(T* p) { return *p + 100 + k; }
template <class T> int S::g(T* p) { return *p + 1000 + k; }
template <class T> int S::g(T v) { return int(v) * 5; }

int main() {
  S s;
  s.k = 0;
  int x = 7;
  return S::f(2) + s.f(&x) + s.g(&x) + S::g(4);
}
