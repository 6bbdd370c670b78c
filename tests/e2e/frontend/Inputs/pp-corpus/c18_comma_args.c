/* Parentheses protect commas in arguments; brackets and braces do not. */
#define FIRST(a, ...) a
#define SECOND(a, b, ...) b
#define ID(x) x
FIRST((1, 2), 3) SECOND(a, (b, c), d) FIRST([1, 2]) ID({x})
