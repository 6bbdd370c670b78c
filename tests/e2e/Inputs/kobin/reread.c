/* A C module whose assembler file is read back in KOBIN mode: one function (a second FUNCTION
   line in the declarations is refused), data with an initial value, a constant string, an
   external, a file-level static and statics in the function's blocks. */
extern int shared;
static int own;
int counter = 3;
const char text[] = "abc";
int caller(int v) {
  static int calls;
  if (v) {
    static int deep;
    deep = deep + v + own;
  }
  calls = calls + 1;
  return shared + text[v] + counter;
}
