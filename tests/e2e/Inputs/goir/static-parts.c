/* Each loop updates a struct field around an outside call, which can write shared directly but not
   own. */
struct acc { int count; long total; };
struct acc shared;
static struct acc own;
void bump(void);

int loop_shared(int n) {
  for (int i = 0; i < n; ++i) {
    shared.count = shared.count + 1;
    bump();
  }
  return shared.count;
}

int loop_own(int n) {
  for (int i = 0; i < n; ++i) {
    own.count = own.count + 1;
    bump();
  }
  return own.count;
}
