/* Class templates with nontype parameters: an argument is a constant converted to the
   parameter's type, so Buf<2+1> and Buf<3> are one instance, Buf<'a'> is Buf<97>, and a
   default stands for a missing argument. A parameter passed on (Ring<M> holds a Buf<M>) names
   the instance of the outer instance's value. main returns 343 + 97 + 48 = 488 (0x01E8). */
template<int N> struct Buf {
  char d[N];
  int size() { return N; }
  int twice() { return N * 2; }
  Buf<N>* self() { return this; }
};

template<unsigned char C, long L = -5> struct Pair {
  char a[C];
  long v;
  long get() { return v + L; }
};

template<int M> struct Ring {
  Buf<M> slots;
  int count() { return slots.size() + M; }
};

Buf<3> three;
Buf<2 + 1>* same = &three;
void g(Buf<3>* p) { p->d[0] = 1; }
int h(Buf<2>& b) { return b.size(); }

int main() {
  Buf<-2 + 4> two;
  g(same->self());
  Pair<2> p;
  p.v = 100;
  Buf<'a'> letters;
  Ring<24> ring;
  int first = h(two) * 100 + three.size() * 10 + int(sizeof(three)) + int(sizeof(Buf<7>)) + three.twice() +
              int(p.get()) + int(sizeof(p.a));
  return first + letters.size() + ring.count() + (three.d[0] == 1 ? 0 : 1000);
}
