/* Structures kept whole (their address goes elsewhere, they are parameters, or they are
   copied whole) whose fields are read and written apart, in loops and beside whole copies,
   stores through pointers and calls. Every read must see the last store to its bytes,
   whichever way it went. */
struct pair { int a; int b; };
struct outer { char tag; struct pair in; long total; };

struct pair *kept;
int g;

void bump(struct pair *p) { p->b += 100; }
void touch(void) { kept->a += 7; }

/* Fields summed in a loop, the address handed to a callee that writes one of them. */
int through_callee(int n) {
  struct pair s;
  s.a = 1;
  s.b = 2;
  for (int i = 0; i < n; ++i) {
    s.a += s.b;
    if (i == 1) bump(&s);
  }
  return s.a + s.b;
}

/* A parameter's fields read and written in a loop, then the whole returned through a copy. */
struct pair stepped(struct pair p, int n) {
  for (int i = 0; i < n; ++i) {
    p.a += i;
    p.b -= p.a;
  }
  return p;
}

/* A whole copy into the structure between reads of its fields. */
int copied_between(int k) {
  struct pair s, t;
  kept = &s;
  s.a = k;
  s.b = k + 1;
  int before = s.a + s.b;
  t.a = 50;
  t.b = 60;
  s = t;
  int after = s.a + s.b;
  s.a += 1;
  return before + after + s.a + s.b;
}

/* A field written through a kept pointer by a callee between reads by name. */
int written_elsewhere(int k) {
  struct pair s;
  kept = &s;
  s.a = k;
  s.b = k;
  int first = s.a + s.a;
  touch();
  return first + s.a + s.a + s.b;
}

/* A byte of a field read beside the field itself: the accesses overlap. */
int overlapping(int k) {
  struct pair s;
  kept = &s;
  s.a = k;
  s.b = 0x1234;
  unsigned char *bytes = (unsigned char *)&s.b;
  int low = bytes[0] + bytes[1];
  s.b += s.a;
  s.b += s.a;
  return low + s.b;
}

/* Fields of a nested structure in a loop, with the whole nested structure copied out. */
long nested(int n) {
  struct outer o;
  struct pair last;
  kept = &o.in;
  o.tag = 3;
  o.in.a = 0;
  o.in.b = 1;
  o.total = 0;
  for (int i = 0; i < n; ++i) {
    o.in.a += o.in.b;
    o.in.b += o.tag;
    o.total += o.in.a;
  }
  last = o.in;
  return o.total + last.a + last.b;
}

int main(void) {
  int fails = 0;
  struct pair p = {3, 40};
  struct pair q;
  if (through_callee(4) != 1 + 2 + 2 + 102 + 102 + 102) fails |= 1;
  q = stepped(p, 3);
  if (q.a != 6 || q.b != 40 - 3 - 4 - 6 || p.a != 3) fails |= 2;
  if (copied_between(5) != 11 + 110 + 51 + 60) fails |= 4;
  if (written_elsewhere(4) != 8 + 11 + 11 + 4) fails |= 8;
  if (overlapping(2) != 0x34 + 0x12 + 0x1238) fails |= 16;
  if (nested(4) != (1 + 5 + 12 + 22) + 22 + 13) fails |= 32;
  return fails ? fails : 0x77;
}
