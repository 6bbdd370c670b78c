/* Values that live across calls: a callee cannot reach a local whose address is not taken. */
int echo(int v) { return v; }
int main(void) {
  int kept = 1;
  int n = echo(4);
  int m = echo(n + 2);
  return kept + n + m;
}
