/* Members of anonymous structs and unions lie at the offset of each unnamed member around
   them; a bound of -1 marks a wrong offset. */
struct S { char a[2]; union { char x; int y; }; } s;
struct N { char k[3]; struct { char m; union { char q; long r; }; }; } n;
struct A { char u; int v; };
struct B { char c[3]; struct A; } b;
static union { int g; struct { char h, i; }; };

int offset_y[__builtin_offsetof(struct S, y) == 2 ? 1 : -1];
int offset_r[__builtin_offsetof(struct N, r) == 4 ? 1 : -1];
int offset_v[__builtin_offsetof(struct B, v) == 4 ? 1 : -1];
int address_y[(char *)&s.y - (char *)&s == 2 ? 1 : -1];
int address_r[(char *)&n.r - (char *)&n == 4 ? 1 : -1];
int address_i[(char *)&i - (char *)&g == 1 ? 1 : -1];
char *static_r = (char *)&n.r;
int *static_y = &s.y;

long selections(struct S *p, struct N *q) {
  p->y = 1;
  q->r = s.y + b.v;
  i = h;
  return n.r + q->q + p->x + g;
}
