// expect: Pe377
struct S { virtual S(); };
