/* Empty macros disappear, also between tokens that would otherwise join. */
#define E
#define PLUS +
E int E x E = E 1 E;
int y = 1 PLUS+ 2 - E - 3;
