/* peer: none (sdcc passes no structures by value) */
/* Structures passed and returned by value: a small and a large one, nested, and one whose
   copy the callee changes while the caller's stays as it was. */
#include "harness.h"

struct point {
  int x, y;
};

struct big {
  long a;
  char name[6];
  struct point p;
};

static struct point add(struct point a, struct point b) {
  struct point r;
  r.x = a.x + b.x;
  r.y = a.y + b.y;
  return r;
}

static struct big grow(struct big b) {
  b.a *= 3;
  b.name[0] = 'B';
  b.p.x += 100;
  return b;
}

static int sum(struct point p) {
  p.x += 1000;
  return p.x + p.y;
}

int main(void) {
  struct point a = {3, -4}, b = {10, 20}, c;
  struct big one = {100000l, "abc", {1, 2}}, two;
  c = add(a, b);
  two = grow(one);
  printf("%d %d %d %d\n", c.x, c.y, sum(a), a.x);
  printf("%ld %s %d %d %ld %s %d\n", two.a, two.name, two.p.x, two.p.y, one.a, one.name, one.p.x);
  return 0;
}
