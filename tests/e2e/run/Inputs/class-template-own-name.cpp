/* A class template that names itself with arguments inside its own definition: Box<T> is the
   instance being defined, Box<char> and Box<long> are other instances. main returns
   16 + 15 + 100 + 7 = 138 (0x008A) when each copy, sum and narrowing went to the right
   instance. */
template<class T> struct Box {
  T v;
  Box() : v(T(5)) { }
  Box(const Box<T>& o) : v(T(o.v + 1)) { }
  Box<T>& add(const Box<T>& o) { v = T(v + o.v); return *this; }
  Box<T>* self() { return this; }
  Box<char> narrow() { Box<char> c; c.v = char(v); return c; }
  int wide(Box<long>* p) { return int(p->v); }
};

int main() {
  Box<int> a;
  Box<int> b;
  a.add(b).add(b);  // 15
  Box<int> c(a);    // 16
  Box<long> l;
  l.v = 100;
  Box<char> k;
  k.v = 7;
  // A Box<char> of the wrong size (an int member) adds 1000.
  int faults = sizeof(k) == 1 ? 0 : 1000;
  return c.v + a.narrow().v + a.self()->wide(&l) + k.self()->v + faults;
}
