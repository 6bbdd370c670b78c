/* The smallest program: main answers a constant. */
int main(void) { return 5; }
