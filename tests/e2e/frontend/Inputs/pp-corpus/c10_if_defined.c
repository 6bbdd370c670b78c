/* defined in #if, with and without parentheses. */
#define HAVE_A
#if defined HAVE_A && !defined(HAVE_B)
int a_only;
#endif
#if defined(HAVE_B) || (defined HAVE_A && 1)
int either;
#endif
#if !defined HAVE_A
int never;
#elif defined(HAVE_A)
int elif_taken;
#endif
