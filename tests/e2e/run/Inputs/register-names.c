/* Globals and a function named like registers: the assembler text quotes their names. */
int a;
int x = 4;
int y(int sp) { return sp + x; }
int main(void) {
  a = y(3);
  return a;
}
