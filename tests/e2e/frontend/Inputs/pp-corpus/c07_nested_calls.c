/* Invocations as arguments of invocations. */
#define ADD(a, b) ((a) + (b))
#define MUL(a, b) ((a) * (b))
#define SQ(a) MUL(a, a)
#define POLY(x) ADD(MUL(3, SQ(x)), ADD(MUL(2, x), 1))
int v = POLY(ADD(1, 2));
int w = SQ(SQ(SQ(2)));
