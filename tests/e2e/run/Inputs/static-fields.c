/* Fields of statics read and written apart in loops, beside the ways other code reaches the
   same bytes: a callee writing a field, a store through a pointer kept elsewhere, a whole copy
   into and out of the object. Every read must see the last store to its bytes. main returns
   0x77 when each function gives the value the host's compiler gives. */
struct acc { int count; long total; unsigned char last; };

struct acc shared;           /* reachable from every unit */
struct acc other = {5, 6, 7};
static struct acc own;       /* the unit's own */
struct acc *kept;

void bump(void) { shared.count += 100; }
void through(struct acc *p) { p->total += 7; }

/* A callee writes a field the loop keeps reading. */
int by_call(int n) {
  for (int i = 0; i < n; ++i) {
    shared.count = shared.count + 1;
    if (i == 3) bump();
  }
  return shared.count;
}

/* A store through a pointer kept in a global reaches a field. */
long by_pointer(int n) {
  kept = &shared;
  for (int i = 0; i < n; ++i) {
    shared.total = shared.total + i;
    if (i == 5) through(kept);
    kept->last = (unsigned char)shared.total;
    shared.last = (unsigned char)(shared.last + 1);
  }
  return shared.total + shared.last;
}

/* The whole object copied in and out between field accesses. */
int by_copy(int n) {
  for (int i = 0; i < n; ++i) {
    other.count += i;
    other.total -= other.count;
    if (i == 2) other = own;
    if (i == 4) own = other;
  }
  own.count += other.count;
  return own.count + (int)other.total + other.last;
}

int main(void) {
  int ok = 0;
  ok += by_call(10) == 110;
  ok += by_pointer(10) == 105;
  ok += by_copy(8) == -33;
  return ok == 3 ? 0x77 : ok;
}
