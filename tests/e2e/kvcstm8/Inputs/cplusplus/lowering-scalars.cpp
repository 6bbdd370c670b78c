// Defines globals of integer, pointer, array, floating and function-pointer type, all starting at
// zero.
int counter;
int *cursor;
long table[3];
double ratio;
void (*handler)(int, const char *);
