// Friends that name function template instances reach the class's private members from the
// instances' bodies: deduced from the friend's type, written, or both, also where the return
// type is written with more than one word.
template<class T> int peek(T);
template<class T, class U> T cast(U);
class Box {
  int secret;
public:
  Box() : secret(42) {}
  friend int peek<>(Box);
  friend int cast<int>(Box);
  friend int peek<Box*>(Box*);
  friend long cast<long>(Box);
  friend unsigned short cast<unsigned short, Box>(Box);
};
template<class T> int peek(T b) { return b.secret; }
template<class T, class U> T cast(U u) { return u.secret + 1; }
int main() {
  Box b;
  long sum = peek(b) + cast<int>(b);               // 42 + 43
  sum += cast<long>(b) + cast<unsigned short>(b);  // 43 + 43
  return int(sum);
}
