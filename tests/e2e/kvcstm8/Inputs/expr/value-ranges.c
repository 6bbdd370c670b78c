/* Declares parameters with constant ranges, then passes values inside and outside them. */
void set(int __constrange(0, 7) level);
int n;
void f(void) { set(3); set(9); set(-1); set(n); }
void set_long(long __constrange(-2L, 70000L) level);
void set_unsigned(unsigned __constrange(1u, 7u) level);
void g(void) { set_long(90000L); set_unsigned(9); }
