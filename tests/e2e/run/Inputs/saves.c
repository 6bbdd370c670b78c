/* A function whose value lives across two calls: its prologue saves virtual registers through
   a library routine and its epilogue restores them through another. */
int h(int a) { return a + 3; }
int k(int a) { return h(a) + h(a + 1); }
int main(void) { return k(1); }
