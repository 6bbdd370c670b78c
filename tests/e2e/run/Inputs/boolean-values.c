/* Truth values stored, inserted as bits and tested: from shifted bits, from compares, from
   ands, ors and negations of booleans, over every value of two small inputs. main returns a
   checksum of what each form gave. */
volatile unsigned char inputs[2];
unsigned char flags;
_Bool stored;

static _Bool bit3(int x) { return ((x >> 3) & 1) != 0; }
static _Bool shifted(int x) { return (_Bool)((x & 8) >> 3); }

static void insert(_Bool b) { flags = (unsigned char)((flags & ~(1 << 3)) | ((unsigned)b << 3)); }

static int tests(_Bool p, _Bool q) {
  int r = 0;
  if (p && q) r += 1;
  if (p || q) r += 2;
  if (!(p && q)) r += 4;
  if (!(p || q)) r += 8;
  if (!p) r += 16;
  return r;
}

int main(void) {
  unsigned short sum = 0;
  for (int x = 0; x < 20; x++) {
    inputs[0] = (unsigned char)x;
    inputs[1] = (unsigned char)(x * 7);
    int a = inputs[0];
    int b = inputs[1];
    stored = bit3(a);
    sum += stored;
    sum += shifted(b) * 3u;
    stored = (a > b);
    sum += stored * 5u;
    insert(bit3(b));
    sum += flags;
    insert(a & 1);
    sum += flags * 2u;
    sum += (unsigned)tests(a & 1, (b & 2) != 0) * 7u;
    sum = (unsigned short)((sum << 1) ^ (sum >> 7));
  }
  return (int)(sum & 0x7fff);
}
