struct Any {
  int v;
  template<class T> operator T() const { return T(v * 2); }
  template<class T> operator T*() const { return 0; }
  operator short() const { return 1000; }
};
struct Ref {
  long held;
  template<class T> operator T&() { return held; }
};
long sink(long x) { return x; }
int main() {
  Any a = {3};
  long l = a;            // operator T, T = long: 6
  char c = a;            // T = char: 6
  short s = a;           // the routine beats the template: 1000
  int* p = a;            // the more specialized T*: null
  int r = int(l) + c + s + (p ? 100 : 7);  // 1019
  r += int(sink(a));     // 6 -> 1025
  Ref ref = {40};
  long& held = ref;      // T = long
  held += 2;
  return r + int(ref.held);  // 1067
}
