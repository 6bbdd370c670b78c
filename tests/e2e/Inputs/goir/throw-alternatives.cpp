// A conditional with one throwing arm yields the other arm's value; two throws yield void.
struct Reading { int raw; };
struct Pair { int lo, hi; };
int first(int c, int x) { return c ? throw 1 : x; }
int second(int c, int x) { return c ? x : throw 2; }
void both(int c) { c ? throw 1 : throw 2; }
Reading one(bool c, Reading r) { return c ? throw 5 : r; }
Pair two(bool c, Pair p) { return c ? throw 6 : p; }
