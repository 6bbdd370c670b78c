/* A pointer set once to an element's address and read twice: the address computation, not
   the pointer, can be propagated into the reads. */
char table[8];
int at(int i) { char *p = table + i; table[0] = 1; return *p + p[1]; }
int main(void) { table[3] = 4; return at(2); }
