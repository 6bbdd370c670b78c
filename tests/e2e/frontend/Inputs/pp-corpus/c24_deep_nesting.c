/* Deeply nested invocations of one macro. */
#define P(x) (x)
P(P(P(P(P(P(P(P(P(P(P(P(P(P(P(P(0))))))))))))))))
