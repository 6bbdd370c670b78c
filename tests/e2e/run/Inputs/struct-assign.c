/* A structure assignment alone, for the size of its code. */
struct s { unsigned char b[40]; } src, dst;
void f(void) { dst = src; }
