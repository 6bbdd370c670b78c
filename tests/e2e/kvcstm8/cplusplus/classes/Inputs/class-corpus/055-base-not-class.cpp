// expect: Pe262
typedef int I; struct D : I {};
