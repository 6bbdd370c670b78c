/* Arrays of class template instances: global, local, two-dimensional, allocated, and a member
   of another instance. Each element is constructed (v = 3). main returns
   3 * 3 + 'x' + 1 + 2 * 4 + 6 = 144 (0x0090) when the element sizes and counts are right. */
template<class T> struct Box {
  T v;
  Box() : v(T(3)) { }
  T get() { return v; }
};
template<class T> struct Pair {
  Box<T> a[2];
  T sum() { return T(a[0].get() + a[1].get()); }
};

Box<int> g[3];
Box<char> grid[2][3];
Pair<long> p;

int main() {
  Box<char> l[2];
  l[1].v = 'x';
  Box<long>* n = new Box<long>[4];
  long last = n[3].get();
  delete[] n;
  // A wrong element size or count adds 1000 each.
  int faults = (sizeof(l) == 2 ? 0 : 1000) + (sizeof(grid) == 6 ? 0 : 1000) + (sizeof(Pair<char>) == 2 ? 0 : 1000) +
               (sizeof(p) == 8 ? 0 : 1000);
  return g[0].get() + g[2].get() + grid[1][2].get() + l[1].get() + int(sizeof(g[0]) == 2) + 2 * int(last + 1) +
         int(p.sum()) + faults;
}
