/* Members overloaded on instances spelled with expressions of a parameter: each spelling is
   one type in the template, and each instance's own argument in Outer<2>, so every call picks
   the member of its own size. main returns 3 + 10 * 4 + 100 * 2 = 243 (0x00F3); host g++
   returns the same. */
template<int N> struct Buf {
  char d[N];
  int size() { return N; }
};

template<int M> struct Outer {
  int g(Buf<M + 1>* b) { return b->size(); }
  int g(Buf<M + 2>* b) { return 10 * b->size(); }
  int g(Buf<M>* b) { return 100 * b->size(); }
};

int main() {
  Outer<2> o;
  Buf<2> two;
  Buf<3> three;
  Buf<4> four;
  return o.g(&three) + o.g(&four) + o.g(&two);
}
