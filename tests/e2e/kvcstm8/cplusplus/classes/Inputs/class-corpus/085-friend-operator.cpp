// expect: accept
class S { int x; friend bool operator==(const S&, const S&); }; bool operator==(const S& a, const S& b) { return a.x == b.x; }
