// Class and function templates instantiate each other: unwrap deduces int from Box<int>, scaled(7)
// reaches triple through Scaler<int>::apply, giving 5 + 42 = 47.
template<class T> struct Box { T v; T get() const { return v; } };
template<class T> T unwrap(const Box<T>& b) { return b.get(); }
template<class T> T triple(T x) { return x * 3; }
template<class T> struct Scaler { T by; T apply(T x) const { return triple(x) * by; } };
template<class T> T scaled(T x) { Scaler<T> s; s.by = 2; return s.apply(x); }
int main() { Box<int> b; b.v = 5; return unwrap(b) + scaled(7); }
