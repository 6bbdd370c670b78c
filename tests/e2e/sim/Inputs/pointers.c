/* Pointers: arrays, structures, pointers to pointers, function pointers and byte copies
   through them. */
struct item {
  unsigned char tag;
  int value;
  struct item* next;
};

struct item items[8];
unsigned char copy[24];
int results[12];
static const char text[] = "pointer walk over text";

static int Twice(int v) { return v * 2; }
static int Negate(int v) { return -v; }
static int Square(int v) { return v * v; }
static int (*const ops[3])(int) = {Twice, Negate, Square};

static void Copy(unsigned char* to, const unsigned char* from, unsigned char n) {
  /* The test comes before the decrement takes effect, so n = 0 copies nothing. */
  while (n--)
    *to++ = *from++;
}

void main(void) {
  unsigned char i;
  struct item* p;
  struct item** link;
  int sum = 0;
  for (i = 0; i < 8; i++) {
    items[i].tag = (unsigned char)('a' + i);
    items[i].value = (int)i * 111 - 300;
    /* The last item gets a null link, which is what ends both walks below. */
    items[i].next = i < 7 ? &items[i + 1] : 0;
  }
  for (p = items; p; p = p->next)
    sum += p->value + p->tag;
  results[0] = sum;
  /* Points at the link field itself, so the store through it changes items[2].next; items[3] keeps
     its contents but is no longer reached. */
  link = &items[2].next;
  *link = (*link)->next;  /* unlink item 3 */
  sum = 0;
  for (p = items; p; p = p->next)
    sum += p->tag;
  /* The eight tags add up to 804; without the 'd' of item 3 this is 704. */
  results[1] = sum;
  for (i = 0; i < 9; i++)
    results[2 + i] = ops[i % 3](items[i % 8].value);
  Copy(copy, (const unsigned char*)text, sizeof text);
  /* The copy is 23 bytes with its terminator, so these are 'e' and the final 't': 101 + 116 = 217. */
  results[11] = copy[5] + copy[sizeof text - 2];
  __asm__("break");
  for (;;)
    ;
}
