/* Tests of pointers against null and against each other that jump threading decides where a
   path knows the pointer: walks ending at a null link, a pointer set to null or to an object
   on some paths and tested again, a test repeated inside an equal one. */
struct node {
  int value;
  struct node *next;
};

static struct node n3 = {3, 0};
static struct node n2 = {2, &n3};
static struct node n1 = {1, &n2};

/* The loop's only exit is its test of p against null. */
int walk(struct node *p) {
  int s = 0;
  while (p != 0) {
    s += p->value;
    p = p->next;
  }
  return s;
}

/* p is null on one way into each test and an object's address on the other. */
int choose(int c, int *a, int *b) {
  int *p = 0;
  if (c) p = a;
  if (p == 0) p = b;
  if (p == 0) return -1;
  return *p;
}

/* The inner tests are decided by the outer one. */
int same(int *p, int *q) {
  if (p == q) {
    if (p != q) return 99;
    return 1;
  }
  if (p == q) return 98;
  return 2;
}

/* The second test repeats the first on both of its ways. */
int twice(int *p) {
  int t;
  if (p == 0)
    t = 10;
  else
    t = 20;
  if (p == 0)
    t += 1;
  else
    t += 2;
  return t;
}

/* The pointer is null when the loop ends without a hit. */
int find(int *a, int n, int key) {
  int *hit = 0;
  for (int i = 0; i < n; ++i)
    if (a[i] == key) {
      hit = &a[i];
      break;
    }
  if (hit != 0) return (int)(hit - a);
  return -1;
}

/* The pointer moves to null in the middle of a chain of tests. */
int stepped(struct node *p) {
  int s = 0;
  if (p != 0) {
    s += p->value;
    p = p->next;
  }
  if (p != 0) {
    s += 10 * p->value;
    p = 0;
  }
  if (p != 0) s += 1000;
  return s;
}

int main(void) {
  int a[4] = {5, 6, 7, 8};
  int x = 40, y = 50;
  int total = 0;
  total += walk(&n1) == 6;
  total += walk(0) == 0;
  total += choose(1, &x, &y) == 40;
  total += choose(0, &x, &y) == 50;
  total += choose(0, &x, 0) == -1;
  total += same(&x, &x) == 1;
  total += same(&x, &y) == 2;
  total += twice(&x) == 22;
  total += twice(0) == 11;
  total += find(a, 4, 7) == 2;
  total += find(a, 4, 9) == -1;
  total += stepped(&n1) == 21;
  total += stepped(&n3) == 3;
  total += stepped(0) == 0;
  return total == 14 ? 0x77 : total;
}
