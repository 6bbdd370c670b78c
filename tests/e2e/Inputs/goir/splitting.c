/* Aggregates the data flow replaces by their parts, and ones it leaves whole. */
struct pair { int a; int b; };
struct pair global;
void take(struct pair *p);
int keep(struct pair p);

/* Only ever reached field by field: a and b become variables of their own. */
int fields(int x) {
  struct pair p;
  p.a = x;
  p.b = x + 1;
  return p.a * p.b;
}

/* Copied in whole and then read by field: the copy becomes one copy per field. */
int copied(void) {
  struct pair q;
  q = global;
  return q.a + q.b;
}

/* Elements at constant places only. */
int elements(int i) {
  int t[3];
  t[0] = i;
  t[1] = i + 1;
  t[2] = 3;
  return t[0] + t[1] + t[2];
}

/* An element at a place only known at run time keeps the array whole. */
int indexed(int i) {
  int t[3];
  t[0] = 1;
  t[1] = 2;
  t[2] = 3;
  return t[i];
}

/* Its address escapes into a call. */
int escaping(int x) {
  struct pair p;
  p.a = x;
  take(&p);
  return p.a;
}

/* Only ever used whole. */
int whole(void) {
  struct pair p;
  p = global;
  return keep(p);
}

/* Two bytes at 0 and one byte at 1 overlap. */
int overlapping(int x) {
  struct pair p;
  p.a = x;
  return ((unsigned char *)&p)[1];
}

/* One access at a run-time place inside the structure: no part of it gets a variable, not even
   the field stored and read as in `escaping`. */
struct mixed { int a; int arr[2]; };
void take_mixed(struct mixed *p);
int indexed_field(int x, int i) {
  struct mixed p;
  p.a = x;
  take_mixed(&p);
  return p.a + p.arr[i];
}
