/* Functions whose values live across calls in virtual registers the caller expects back: a
   word in ?l2's bytes, a long in ?l2 and ?l3 (not at speed: the long function does not
   compile there yet). The assembler main seeds and checks them. */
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
