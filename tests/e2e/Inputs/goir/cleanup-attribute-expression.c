/* A variable with a cleanup routine declared in a statement expression. */
void release(int *p);
int inner(void) { return ({ int q __attribute__((cleanup(release))) = 1; q; }); }
