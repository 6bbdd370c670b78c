/* One function definition with the #pragma optimize the command line selects. */
#if defined(RAISE)
#pragma optimize=high
#elif defined(UNKNOWN_WORD)
#pragma optimize=low foo
#elif defined(NO_EQUALS)
#pragma optimize
#elif defined(LOWER)
#pragma optimize=none
#elif defined(ON_PROTOTYPE)
#pragma optimize=high
int twice(int x);
#endif
int twice(int x) { return x + x; }
