/* Template parameter defaults that name earlier parameters: a nontype default of a nontype
   parameter, one after another, a type default (a pointer: 2), and one taken inside another
   template with its parameter's value. main returns 4 + 10 * 6 + 100 * 2 + 1000 * 3 = 3264
   (0x0CC0); host g++ returns 192 (3264 mod 256). */
template<int N, int M = N + 1> struct B {
  char d[M];
  int size() { return M; }
};

template<int A, int S = A * 2, int C = A + S> struct Three {
  int sum() { return C; }
};

template<class T, class U = T*> struct P {
  U u;
  int pointer() { return sizeof(u) == sizeof(T*) ? 2 : 0; }
};

template<int K> struct Outer {
  B<K> inner;
  int size() { return inner.size(); }
};

int main() {
  B<3> b;
  Three<2> t;
  P<char> p;
  Outer<2> o;
  return b.size() + 10 * t.sum() + 100 * p.pointer() + 1000 * o.size();
}
