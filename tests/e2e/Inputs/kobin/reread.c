/* A C module whose assembler file is read back in KOBIN mode: several functions (their FUNCTION
   lines, the called external's among them, all in the declarations), data with an initial
   value, a constant string, an external, a file-level static and statics in a function's
   blocks. */
extern int shared;
extern int twice(int);
static int own;
int counter = 3;
const char text[] = "abc";
static int scaled(int v) { return twice(v) + own; }
int caller(int v) {
  static int calls;
  if (v) {
    static int deep;
    deep = deep + scaled(v);
  }
  calls = calls + 1;
  return shared + text[v] + counter;
}
