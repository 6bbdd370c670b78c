/* Bounds arrays by sizeof conditions: 1 where true, -1 otherwise. */
char k[sizeof(int) == 2 ? 1 : -1];
char m[sizeof(int) == 4 ? 1 : -1];
int f(void);
char n[sizeof(f)];
