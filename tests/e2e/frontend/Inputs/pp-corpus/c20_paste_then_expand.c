/* A pasted name that is a macro expands on rescanning. */
#define CAT(a, b) a ## b
#define AB done
#define A_B(x) [x]
CAT(A, B) CAT(A_, B)(y) CAT(A, B C)
