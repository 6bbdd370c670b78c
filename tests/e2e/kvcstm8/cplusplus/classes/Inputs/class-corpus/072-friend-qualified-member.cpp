// expect: accept
struct T { int g(); }; class S { int x; friend int T::g(); };
