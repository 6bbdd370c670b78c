/* Old-style definitions: each parameter arrives as the default promotions made it (the
   callers have no prototype to convert to) and is narrowed to its declared type on entry. */
int f(a) char a; { return a + 1; }
int g(a, b) int a; long b; { return a + (int)b; }
int h(c, d) unsigned char c; float d; { return c + (int)(d * 2); }
int main(void) { return f(300) * 0x100 + g(1, 2L) * 0x10 + h(255 + 3, 1.5f); }
