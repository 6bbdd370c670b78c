// Member functions defined in the class use the nontype parameter and a static constant.
template<class T, int N> struct Ring {
  static const int capacity = N * 2;
  T items[capacity];
  int used;
  int free_slots() const { return capacity - used; }
  void put(const T& v) { items[used % capacity] = v; ++used; }
  T first() const { return items[0]; }
};
Ring<char, 3> r;
typedef char cap[Ring<char, 3>::capacity == 6 ? 1 : -1];
struct PlainRing { long items[4]; int used; };
typedef char size_of[sizeof(Ring<long, 2>) == sizeof(PlainRing) ? 1 : -1];
int use() {
  r.put('a');
  char c = r.first();
  return r.free_slots() + c;
}
