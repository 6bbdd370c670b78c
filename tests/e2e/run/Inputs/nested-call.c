/* A computed argument passed on through a second call to a multiplication by a constant. */
int h(int a) { return a * 3; }
int k(int a) { return h(a + 1); }
int main(void) { return k(2); }
