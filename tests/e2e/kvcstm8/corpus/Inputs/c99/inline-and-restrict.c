/* inline functions (static inline, extern inline, an inline definition with its external
   definition elsewhere in the unit), restrict-qualified pointers and parameters with static
   and qualifiers in their array declarators. */
static inline int twice(int x) { return 2 * x; }

inline int thrice(int x) { return 3 * x; }
extern int thrice(int x);

static void copy(unsigned char *restrict to, const unsigned char *restrict from, unsigned n)
{
  while (n--)
    *to++ = *from++;
}

static int first_of(const int values[static 1])
{
  return values[0];
}

static void clear(int values[const restrict 4])
{
  for (int i = 0; i < 4; ++i)
    values[i] = 0;
}

int main(void)
{
  unsigned char a[4] = { 1, 2, 3, 4 }, b[4];
  int v[4] = { 7 };
  copy(b, a, sizeof a);
  int r = first_of(v);
  clear(v);
  int *restrict p = v;
  return twice(r) + thrice(b[3]) + *p;
}
