/* Longs read and written through 16-bit pointers: elements of an array and fields of records
   reached through pointers, the pointer stepped in a loop, a long copied from one pointer to
   another, and a pointer kept while the long goes through it. The pointers and values come
   through volatile variables so that nothing is known before the run. main counts the checks
   that hold (7). */
struct sample {
  int tag;
  long value;
  long weight;
};

static long values[6] = {1, -2, 0x12345678, -0x7FFFFFFF, 0x00FF00FF, 40000};
static struct sample samples[3] = {{1, 100000, 3}, {2, -5, 0x10000}, {3, 0x7FFFFFFF, -1}};
static long *volatile values_at = values;
static struct sample *volatile samples_at = samples;
static long seed = 0x5A5AA5A5;
static long *volatile seed_at = &seed;

static long sum(const long *p, int n) {
  long total = 0;
  while (n--) total += *p++;
  return total;
}

static long weighted(const struct sample *s, int n) {
  long total = 0;
  for (; n; --n, ++s) total += s->value ^ s->weight;
  return total;
}

static void copy_back(long *to, const long *from, int n) {
  while (n--) to[n] = from[n];
}

static long swap_ends(long *p, int last) {
  long first = p[0];
  p[0] = p[last];
  p[last] = first;
  return p[0] - p[last];
}

int main(void) {
  long copy[6];
  long *v = values_at;
  struct sample *s = samples_at;
  int held = 0;
  held += sum(v, 6) == 1 - 2 + 0x12345678 - 0x7FFFFFFF + 0x00FF00FF + 40000;
  held += weighted(s, 3) == (100000L ^ 3) + (-5L ^ 0x10000) + (0x7FFFFFFFL ^ -1);
  copy_back(copy, v, 6);
  held += copy[2] == 0x12345678 && copy[3] == -0x7FFFFFFF && copy[5] == 40000;
  held += swap_ends(v, 5) == 40000 - 1;
  held += v[0] == 40000 && v[5] == 1;
  s[1].weight = *seed_at;
  held += s[1].weight == 0x5A5AA5A5 && s[1].value == -5 && s[2].tag == 3;
  held += *(long *)&s[2].value == 0x7FFFFFFF;
  return held;
}
