// expect: Pe135
struct T { int g(); }; class S { friend int T::h(); };
