/* Memory read twice through one pointer value: every function reads it, changes what may be
   the same memory another way in between, and reads it again. Each must see the change. The
   callers pass pointers that do point to the changed memory. */
struct pair {
  int a;
  int b;
};

int g;
struct pair shared;

/* Through another pointer to the same object. */
int other_pointer(struct pair *p, struct pair *q) {
  int before = p->b;
  q->b = 5;
  return before + p->b + p->b;
}

/* A global the pointer holds the address of, written by name. */
int named_global(int *p) {
  int before = *p;
  g = 7;
  return before + *p + *p;
}

/* A local whose address went into the pointer beforehand. */
int named_local(int select) {
  int x = 1, y = 2;
  int *p = select ? &x : &y;
  int before = *p;
  x = 9;
  y = 9;
  return before + *p + *p;
}

/* A call between the reads writes the memory. */
void bump(void) { shared.b += 100; }
int across_call(struct pair *p) {
  int before = p->b;
  bump();
  return before + p->b + p->b;
}

/* The pointer moves on between the reads. */
int moved(int *p) {
  int before = p[1] + p[1];
  p = p + 1;
  return before + p[1] + p[1];
}

/* Stores through the pointer are kept when read by name later. */
int stored(struct pair *p) {
  p->a = 3;
  p->a = 4;
  return shared.a;
}

/* Elements around the object p points to: a store to one leaves its neighbours as they were. */
int neighbours(int *p) {
  p[0] = 1;
  p[1] = 2;
  p[-1] = 3;
  p[0] = 4;
  return p[1] + p[1] + p[-1] + p[-1] + p[0];
}

/* The element before is not the one stored at p. */
int before_stored(int *p, int x) {
  int before = p[-1];
  *p = x;
  return before + p[-1] + p[-1];
}

/* The element past the object changed through another pointer between the reads. */
int past_other(int *p, int *q) {
  int before = p[1];
  q[0] = 50;
  return before + p[1] + p[1];
}

/* A store at the object in a later block leaves the element past it that an earlier one set. */
int later_block(int *p, int c) {
  p[1] = 5;
  if (c) {
    p[0] = 3;
    return p[1] + p[1];
  }
  return p[1];
}

int main(void) {
  int values[3] = {10, 20, 30};
  int total = 0;
  shared.b = 1;
  total += other_pointer(&shared, &shared) == 1 + 5 + 5;
  g = 2;
  total += named_global(&g) == 2 + 7 + 7;
  total += named_local(1) == 1 + 9 + 9;
  total += named_local(0) == 2 + 9 + 9;
  shared.b = 1;
  total += across_call(&shared) == 1 + 101 + 101;
  total += moved(values) == 20 + 20 + 30 + 30;
  total += stored(&shared) == 4;
  int around[3] = {0, 0, 0};
  total += neighbours(&around[1]) == 2 + 2 + 3 + 3 + 4;
  total += around[0] == 3 && around[1] == 4 && around[2] == 2;
  int row[2] = {10, 20};
  total += before_stored(&row[1], 99) == 10 + 10 + 10;
  int pair[2] = {10, 20};
  total += past_other(pair, &pair[1]) == 20 + 50 + 50;
  int split[2] = {0, 0};
  total += later_block(split, 1) == 5 + 5 && split[0] == 3;
  return total == 12 ? 0x77 : total;
}
