/* Automatic objects whose initializers leave members or elements out: C gives those 0. */
struct S { int a, b, c; };

int members(int x) { struct S t = {x, x + 1}; return t.c; }
int elements(int x) { int b[4] = {x}; return b[3]; }
int literal(int x) { return ((struct S){x}).c; }
int text(void) { char buf[6] = "hey"; return buf[5]; }
int wide(void) { unsigned short w[5] = L"ab"; return w[4]; }
int complex_member(float f) { struct { float _Complex z; int k; } s = {f, 2}; return s.k; }
int in_register(int x) { register struct S t = {x, 2}; return t.b; }
int whole(int x) { struct S t = {x, x, x}; return t.c; }
