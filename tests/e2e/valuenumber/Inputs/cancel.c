/* Adds x and takes it away again: integer sums can cancel it, while float rounding may lose a. */
int f(int a, int x) { return (a + x) - x; }
int g(int a, int b, int x) { return a + x == b + x; }
int k(int a, int x, int y) { return (a + x) - y; }
float m(float a, float x) { return (a + x) - x; }
