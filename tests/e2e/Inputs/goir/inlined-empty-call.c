/* An inlined call whose code is all gone leaves no debug records when its caller is expanded in
   turn: `nothing` has no code of its own in `outer`, while `touch` stores. */
int sink;
static void nothing(void) {}
static void touch(int a) { sink = a; }
static int outer(int a) {
  nothing();
  touch(a);
  return a + 1;
}
int main(void) { return outer(4) + sink; }
