/* Pasting builds names and numbers. */
#define CAT(a, b) a ## b
#define CAT3(a, b, c) a ## b ## c
#define XCAT(a, b) CAT(a, b)
#define PREFIX my_
#define NUM 42
int CAT(var, 1), CAT3(a, b, c), XCAT(PREFIX, NUM), CAT(PREFIX, NUM);
float f = CAT(1, .5) + CAT(0x, 1F);
