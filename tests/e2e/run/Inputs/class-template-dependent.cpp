/* Expressions of nontype parameters in a template's own definition: array bounds and
   arguments of other instances, which each instance scans again with its own values, so
   Buf<M + 1> in Outer<2> is Buf<3>. main returns 29 + 54 + 11 + 3 = 97 (0x0061). */
template<int M> struct Buf {
  char d[M + 1];
  char e[2 * M - 1];
  char g[(M > 2) + 1];
  int size() { return int(sizeof(d) + sizeof(e) + sizeof(g)); }
};

template<int M> struct Outer {
  Buf<M + 1> next;
  Buf<M> same;
  Buf<M * 2 - 1> odd;
  int total() { return next.size() + same.size() + odd.size(); }
};

template<class T> struct Raw {
  char bytes[sizeof(T) + 1];
};

Buf<3>* as_next(Outer<2>& o) { return &o.next; }

int main() {
  Outer<2> a;
  Outer<4> b;
  Buf<3> three;
  int r = a.total() + b.total();
  r += as_next(a) == &a.next ? three.size() : 100;
  return r + int(sizeof(Raw<short>));
}
