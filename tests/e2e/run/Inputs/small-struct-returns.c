/* Small structures returned by value where the caller's frame holds an initialised array: the
   caller and the callee must agree on how the value comes back (a stray result pointer lands
   on the array). */
struct One { unsigned char c; };
struct Two { int s; };
struct Three { unsigned char b[3]; };
struct Four { long l; };
struct Pair { int a, b; };

static struct Four four_value = {0x10004L};

struct One one(void) { struct One r = {1}; return r; }
struct Two two(void) { struct Two r = {20}; return r; }
struct Three three(void) { struct Three r = {{3, 0, 30}}; return r; }
struct Four four(void) { long scratch[3] = {7, 8, 9}; (void)scratch; return four_value; }
struct Pair pair(void) { struct Pair r = {5, 50}; return r; }

int main(void) {
  long kept[2] = {100, 200};
  struct Four r4 = four();
  struct One r1 = one();
  struct Two r2 = two();
  struct Three r3 = three();
  struct Pair r5 = pair();
  return (int)(kept[0] + kept[1]) + r1.c + r2.s + r3.b[0] + r3.b[2] + (int)(r4.l >> 16) + (int)r4.l + r5.a + r5.b;
}
