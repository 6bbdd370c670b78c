// expect: Pe264
union U { int x; }; struct D : U {};
