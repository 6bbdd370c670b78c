/* Small functions that compute their results straight from their parameters. */
int sum(int p, int q) { return p + q; }
int negated(int p) { return -p; }
int masked(int p) { return p & 0x0ff0; }
int read_through(int *p) { return *p; }
