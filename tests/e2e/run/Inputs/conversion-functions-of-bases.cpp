struct Base { int v; template<class T> operator T() const { return T(v + 1); } };
struct Derived : Base { int w; };
struct Own : Base { operator long() const { return 100; } };
struct Plain { operator int() const { return 1000; } };
struct Wider : Plain { operator long() const { return 3000; } };
long take(long x) { return x; }
int main() {
  Derived d;
  d.v = 4;
  long l = d;          // Base's template, T = long: 5
  char c = d;          // T = char: 5
  Own o;
  o.v = 9;
  long m = o;          // the class's routine beats the base's instance: 100
  int i = o;           // the base's instance converts exactly: 10
  Wider w;
  int j = w;           // the base's routine converts exactly: 1000
  return int(l) + c + int(m) + i + int(take(d)) + j;  // 5 + 5 + 100 + 10 + 5 + 1000 = 1125
}
