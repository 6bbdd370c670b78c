/* Returns whatever a routine defined outside this unit gives for 2. */
extern int elsewhere(int);
int main(void) { return elsewhere(2); }
