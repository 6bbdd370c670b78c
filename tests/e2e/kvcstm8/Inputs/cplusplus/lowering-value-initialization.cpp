// A value-initialized temporary of a class without constructors is zeroed where it is used.
struct S {
  int a;
  int b;
};
int fresh() {
  S s = S();
  return s.a;
}
void clear(S &s) { s = S(); }
