void set(int __constrange(0, 7) level);
int n;
void f(void) { set(3); set(9); set(-1); set(n); }
