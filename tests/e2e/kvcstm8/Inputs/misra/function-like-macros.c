/* One user macro breaks the parameter rule; the target's own memory-list macros must not. */
#define SQUARE(a) a * a
#define TWICE(a) ((a) + (a))

int square_of_three(void);
int square_of_three(void) { return SQUARE(3) + TWICE(1); }
