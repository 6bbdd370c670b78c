// expect: Pe291
struct S { S(const S&); }; S s;
