struct pair {
  int a;
  int b;
};

/* Two reads of the second field through one value of p. */
int twice(struct pair *p) { return p->b + p->b; }

/* Before the object: nothing stands for that memory. */
int before(struct pair *p) { return ((int *)p)[-1] + ((int *)p)[-1]; }

/* Only the two reads after p changes share a value of p. */
int repointed(struct pair *p, struct pair *q) {
  int s = p->b;
  p = q;
  return s + p->b + p->b;
}

/* Past the end of the object p points to: an element of an array p walks. */
int following(int *p) { return p[1] + p[1]; }

/* The pointer read through pp is itself memory behind a pointer. */
int through(int **pp) { return **pp + **pp; }
