// Labels the assembler reads as something else unless they are quoted: a string constant's,
// an operator word's and a virtual register's.
extern int mod(const char *text);
int r1;
int high(void) { return mod("sum = %X\n") + r1; }
int main(void) { return high(); }
