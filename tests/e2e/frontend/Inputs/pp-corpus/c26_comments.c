/* Comments are white space, also in arguments and replacement lists. */
#define C(a, b) a/**/b
#define D /* nothing */ value /* tail */
C(x/* in */, /* argument */y) D
int /* mid */ z = 1; // line comment
