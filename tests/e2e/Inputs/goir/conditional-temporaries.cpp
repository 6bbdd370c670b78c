// Temporaries built in one operand of "?:", "&&" or "||", with exceptions: each is destroyed on
// unwinding only when its flag says it was built, so every call after the operator, whichever
// path ran, unwinds through the innermost one's landing.
struct T {
  T(int = 0);
  ~T();
  int v();
  int& r();
};
int g();
int h(int);
int x;

int thenOnly(bool c) { return (c ? T().v() : 0) + g(); }
int elseOnly(bool c) { return (c ? 0 : T().v()) + g(); }
int both(bool c) { return (c ? T(1).v() : T(2).v()) + g(); }
int nested(bool c, bool d) { return (c ? (d ? T().v() : 0) : 0) + g(); }
int elseCalls(bool c) { return (c ? T().v() : h(1)) + g(); }
int inArgument(bool c) { return h(c ? T().v() : 0) + g(); }
void lvalue(bool c) { (c ? T().r() : x) = g(); }
int andRight(bool c) { return (c && T().v()) + g(); }
int orRight(bool c) { return (c || T().v()) + g(); }
