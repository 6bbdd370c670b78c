/* Functions whose values live across calls in virtual registers the caller expects back: a
   byte in ?b8, a word in ?w4, a long in ?l2 (not at speed: the long function does
   not compile there yet). The assembler main seeds and checks them. */
char stepByte(char v) { return v + 3; }
char keepByte(char a) {
  char x = stepByte(a);
  return x + stepByte(x);
}
int step(int v) { return v + 3; }
int keepWord(int a) {
  int x = step(a);
  return x + step(x);
}
#ifndef WORD_ONLY
long stepLong(long v) { return v + 3; }
long keepLong(long a) {
  long x = stepLong(a);
  return x + stepLong(x);
}
#endif
