/* Conditionals of nontype parameters in a template's own definition: array bounds, an
   argument of another instance, a nested conditional and one outside a constant context,
   which each instance scans again with its own values. main returns
   (2 + 2 + 2 + 3) + (1 + 5 + 6 + 1) + 20 + 10 + 40 = 92 (0x005C). */
template<int N> struct Buf { char d[N]; };

template<int M> struct Pick {
  char g[M > 2 ? 1 : 2];
  Buf<(M > 2 ? M : 2 * M)> b;
  char h[M ? M + 1 : 3];
  char n[M > 4 ? 1 : M > 2 ? 2 : 3];
  int size() { return int(sizeof(g) + sizeof(b) + sizeof(h) + sizeof(n)); }
  int value() { return M > 2 ? 10 : 20; }
};

Buf<2>* as_buf(Pick<1>& p) { return &p.b; }

int main() {
  Pick<1> a;
  Pick<5> b;
  int r = a.size() + b.size() + a.value() + b.value();
  return r + (as_buf(a) == &a.b ? 40 : 0);
}
