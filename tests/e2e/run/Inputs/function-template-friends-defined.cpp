namespace n {
class Box {
public:
  Box(int v) : v(v) {}
private:
  int v;
  // Defined in the class: each instance is the namespace's, and reads the private member.
  template<class T> friend T peek(const Box& b, T extra) { return T(b.v) + extra; }
  // Declared in the class, used before the namespace defines it.
  template<class T> friend T poke(const Box& b, T);
};
int early(const Box& b) { return poke(b, 1); }
template<class T> T poke(const Box& b, T m) { return T(b.v * m); }
}
int main() {
  n::Box b(5);
  // Found by argument-dependent lookup.
  return peek(b, 2) + peek(b, '\x03') + n::early(b) + poke(b, 4L);   // 7 + 8 + 5 + 20
}
