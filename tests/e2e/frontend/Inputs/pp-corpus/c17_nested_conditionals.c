/* Conditionals nested in taken and skipped groups. */
#define ONE
#ifdef ONE
# ifdef TWO
int one_two;
# else
int one_not_two;
#  ifndef THREE
int not_three;
#  endif
# endif
#else
# ifdef ONE
int never;
# endif
#endif
#if 0
#if 1
int never2;
#else
int never3;
#endif
#elif 1
int taken;
#endif
