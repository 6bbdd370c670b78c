/* A macro never expands inside its own expansion, directly or through others. */
#define foo foo
#define a b
#define b a
#define c(x) c(x) + x
#define d(x) e(x)
#define e(x) d(x)
foo a b c(1) c(c(2)) d(3) e(4)
