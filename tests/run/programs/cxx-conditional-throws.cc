/* peer: none (C++) */
// A throw as either alternative of a conditional: the conditional has the other alternative's
// value (a char, an int, a long, a pointer, a member read through a class lvalue, a structure
// returned whole, a value used further in an expression) when the test picks it, and leaves
// through the handler when it picks the throw; both alternatives throwing leaves either way.
// Then both arms of an if/else or a conditional a call returning a structure through the
// hidden result, the result copied out after it, each arm throwing in turn, with the handler
// in the caller or around the arms.
#include "harness.h"

struct Reading { int value; };
struct Pair { int lo, hi; };

char letter(int ok, char c) { return ok ? c : throw 'c'; }
int second(int ok, int x) { return ok ? x : throw 2; }
int first(int bad, int x) { return bad ? throw 1 : x + 1; }
long wide(int bad, long x) { return bad ? throw 3L : x * 3; }
Reading* present(Reading* r) { return r ? r : throw 4; }
int level(Reading& r, int ok) { return (ok ? r : throw 5).value; }
Pair pair(int bad, Pair p) { return bad ? throw 6 : p; }
int sum(int a, int b) { return 10 + (a > b ? a - b : throw 7) * 2; }
void either(int a) { a ? throw 8 : throw 9; }
Pair checked(int bad, Pair p) {
  if (bad) throw 10;
  return p;
}

Pair made(int bad, int v) {
  if (bad) throw v;
  Pair r = {v, -v};
  return r;
}

int ifElse(int sel, int bad, int v) {
  Pair q;
  if (sel) q = made(bad, v);
  else q = made(bad, v + 1);
  return q.lo;
}
int choose(int sel, int bad, int v) {
  Pair q = sel ? made(bad, v) : made(bad, v + 1);
  return q.lo;
}
int member(int sel, int bad, int v) { return (sel ? made(bad, v) : made(bad, v + 1)).lo; }
int ifElseHere(int sel, int bad, int v) {
  try {
    Pair q;
    if (sel) q = made(bad, v);
    else q = made(bad, v + 1);
    return q.lo;
  } catch (int e) {
    return 10 + e;
  }
}
int chooseHere(int sel, int bad, int v) {
  try {
    Pair q = sel ? made(bad, v) : made(bad, v + 1);
    return q.lo;
  } catch (int e) {
    return 10 + e;
  }
}

// The arms' value v or v + 1 as a, b, ...; caught here as k, l, ...; caught by the caller as
// A, B, ... (the output buffer has room for one letter a case).
int arm(int shape, int sel, int bad, int v) {
  switch (shape) {
  case 0: return ifElse(sel, bad, v);
  case 1: return choose(sel, bad, v);
  case 2: return member(sel, bad, v);
  case 3: return ifElseHere(sel, bad, v);
  default: return chooseHere(sel, bad, v);
  }
}

// Case n with the test picking the value (pick = 1) or the throw (pick = 0).
void run(int n, int pick, Reading& r, Pair p) {
  switch (n) {
  case 0: printf("letter %c\n", letter(pick, 'q')); break;
  case 1: printf("second %d\n", second(pick, 1234)); break;
  case 2: printf("first %d\n", first(!pick, -7)); break;
  case 3: printf("wide %ld\n", wide(!pick, 70000L)); break;
  case 4: printf("present %d\n", present(pick ? &r : 0)->value); break;
  case 5: printf("level %d\n", level(r, pick)); break;
  case 6: {
    Pair q = pair(!pick, p);
    printf("pair %d %d\n", q.lo, q.hi);
    break;
  }
  case 7: printf("sum %d\n", sum(pick ? 9 : 0, 4)); break;
  case 8: {
    Pair q = checked(!pick, p);
    printf("checked %d %d\n", q.lo, q.hi);
    break;
  }
  default: either(pick);
  }
}

int main(void) {
  Reading r = {42};
  Pair p = {-3, 300};
  int thrown = 0;
  for (int n = 0; n < 10; ++n) {
    for (int pick = 1; pick >= 0; --pick) {
      try {
        run(n, pick, r, p);
      } catch (char c) {
        printf("caught char %c\n", c);
      } catch (long e) {
        printf("caught long %ld\n", e);
      } catch (int e) {
        thrown += e;
        printf("caught %d\n", e);
      }
    }
  }
  printf("arms ");
  for (int shape = 0; shape < 5; ++shape)
    for (int sel = 1; sel >= 0; --sel)
      for (int bad = 0; bad <= 1; ++bad) {
        try {
          putchar('a' + arm(shape, sel, bad, shape * 2));
        } catch (int e) {
          putchar('A' + e);
        }
      }
  putchar('\n');
  printf("thrown %d\n", thrown);
  return 0;
}
