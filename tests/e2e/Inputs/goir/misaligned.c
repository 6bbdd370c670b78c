// Fields at odd offsets of a packed structure whose types an attribute aligns at 2, beside an
// aligned structure whose fields stay where their alignment puts them.
typedef int aint __attribute__((aligned(2)));
typedef long along __attribute__((aligned(2)));

struct __attribute__((packed)) Packed {
  char c;
  aint f;
  along g;
};

struct Pair {
  aint a;
  aint b;
};

struct __attribute__((packed)) Holder {
  char c;
  struct Pair pair;
};

struct Packed packed = {1, 0x1234, 0x12345678L};
struct Holder holder = {2, {3, 4}};
struct Pair pair = {5, 6};

int read_field(struct Packed *p) { return p->f; }

long read_long(struct Packed *p) { return p->g; }

void write_field(struct Packed *p, int v) { p->f = v; }

int read_even(struct Pair *q) { return q->b; }

struct Pair copy_pair(struct Holder *h) {
  struct Pair copy = h->pair;
  return copy;
}

int main(void) {
  write_field(&packed, 0x5678);
  struct Pair copy = copy_pair(&holder);
  long sum = read_field(&packed) + read_long(&packed) + read_even(&pair) + copy.a + copy.b;
  return sum == 0x5678 + 0x12345678L + 6 + 3 + 4 ? 0 : 1;
}
