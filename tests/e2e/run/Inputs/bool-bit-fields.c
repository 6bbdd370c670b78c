/* _Bool bit-fields in a word shared with other fields: alone at the start, after another
   field, after a field that crosses a byte, and inside a union; read from variables and
   through pointers, while the neighbouring bits are set and clear. main returns a checksum
   of every value read. */
volatile unsigned char inputs[2];

struct first { _Bool b : 1; unsigned rest : 7; };
struct after { unsigned f : 3; _Bool h : 1; };
struct spanning { unsigned low : 6; unsigned wide : 5; _Bool h : 1; _Bool g : 1; };
union choice { struct after a; struct spanning s; unsigned char raw; };

struct first first;
struct after after;
struct spanning spanning;
union choice choice;

static unsigned read_after(const struct after* p) { return p->h ? 3u : 1u; }
static unsigned read_spanning(const struct spanning* p) { return (unsigned)p->h + 2u * p->g; }

int main(void) {
  unsigned short sum = 0;
  for (int x = 0; x < 16; x++) {
    inputs[0] = (unsigned char)x;
    inputs[1] = (unsigned char)(x * 5 + 1);
    unsigned a = inputs[0];
    unsigned b = inputs[1];
    first.b = a & 2;
    first.rest = b;
    after.f = b;
    after.h = a & 4;
    spanning.low = b;
    spanning.wide = a + b;
    spanning.h = a > 7;
    spanning.g = b & 8;
    sum += first.b + 2u * first.rest;
    sum += after.h * 5u + after.f;
    sum += read_after(&after) * 7u;
    sum += spanning.h * 11u + spanning.g * 13u + spanning.wide;
    sum += read_spanning(&spanning) * 17u;
    choice.a.f = a;
    choice.a.h = b & 1;
    sum += choice.a.h * 19u + choice.a.f;
    choice.s.g = a & 1;
    sum += choice.s.g * 23u;
    if (after.h) sum += 29u;
    if (!spanning.g) sum += 31u;
    sum = (unsigned short)((sum << 1) ^ (sum >> 7));
  }
  return (int)(sum & 0x7fff);
}
