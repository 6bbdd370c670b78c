// A C++ unit with exceptions whose routines are all __nounwind: nothing raised by a call may
// leave them, so their calls get no landing and the routines none of their own.
void g();
int h(int);
__nounwind void f() { g(); }
__nounwind int k(int x) { return x ? h(x) : h(x + 1); }
