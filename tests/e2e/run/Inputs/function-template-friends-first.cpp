namespace vault {
class Box {
  int secret;
public:
  explicit Box(int s) : secret(s) {}
  // First declared here: the namespace's template, each instance a friend.
  template<class T> friend T peek(const Box&, T);
  template<class T> friend int count(T*, int);
};
template<class T> T peek(const Box& b, T bias) { return T(b.secret) + bias; }
template<class T> int count(T* p, int n) { return n + (p ? 1 : 0); }
}  // namespace vault

int main() {
  vault::Box b(40);
  int r = vault::peek(b, 2);          // 42
  r += peek(b, (char)3);              // 43, found through the argument's namespace
  r += vault::count(&r, 100);         // 101
  return r;                           // 186
}
