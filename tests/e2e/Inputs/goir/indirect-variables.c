struct pair {
  int a;
  int b;
};

/* Two reads of the second field through one value of p. */
int twice(struct pair *p) { return p->b + p->b; }

/* Before the object: nothing stands for that memory. */
int before(struct pair *p) { return ((int *)p)[-1] + ((int *)p)[-1]; }

/* Before a structure of one scalar, reached through its field so that no conversion hides p:
   the places match the structure's size, yet a structure has no neighbours a variable could
   stand for, at -2 bytes (an int) or at -1 (a char). */
struct cell { int v; };
struct octet { char c; };
int cell_before(struct cell *p) { return (&p->v)[-1] + (&p->v)[-1]; }
int octet_before(struct octet *p) { return (&p->c)[-1] + (&p->c)[-1]; }
int octet_inside(struct octet *p) { return (&p->c)[0] + (&p->c)[0]; }

/* Only the two reads after p changes share a value of p. */
int repointed(struct pair *p, struct pair *q) {
  int s = p->b;
  p = q;
  return s + p->b + p->b;
}

/* Past the end of the object p points to, and before it: elements of an array p walks. */
int following(int *p) { return p[1] + p[1]; }
int preceding(int *p) { return p[-1] + p[-1]; }

/* Outside the object, every place must be a whole element: a byte at its start is not. */
int mixed(int *p) { return p[1] + p[1] + *(char *)p; }

/* The pointer read through pp is itself memory behind a pointer. */
int through(int **pp) { return **pp + **pp; }

/* Two reads of p[i] in one loop: one variable for the place the round computes. */
int looped(int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) s += p[i] * p[i];
  return s;
}

/* Sibling loops: one variable for each loop's place. */
int siblings(int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) s += p[i] * p[i];
  for (int j = 0; j < n; ++j) s -= p[j] * p[j];
  return s;
}

/* Two places in one round: neither gets a variable. */
int neighbours(int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) s += p[i] * p[i] + p[i + n];
  return s;
}

/* The index may change through its address: no variable. */
int exposed(int *p, int n, int **where) {
  int s = 0;
  *where = &n;
  for (int i = 0; i < 3; ++i) s += p[n] * p[n];
  return s;
}
