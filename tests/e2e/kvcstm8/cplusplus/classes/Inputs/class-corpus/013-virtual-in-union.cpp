// expect: Pe377
union U { virtual void f(); };
