/* Instances bound to an object and to a routine through reference parameters: each member
   reads, writes or calls the entity itself. */
int g = 7;
int twice(int v) { return 2 * v; }
template<int& R> struct Cell {
  int get() { return R; }
  void set(int v) { R = v; }
};
template<int (&F)(int)> struct Apply {
  static int run(int v) { return F(v); }
};

int main() {
  Cell<g> cell;
  cell.set(40);
  return cell.get() + g + Apply<twice>::run(100);
}
