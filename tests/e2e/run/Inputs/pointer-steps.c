/* Pointers stepped by one or two bytes either way, in loops and with the unstepped pointer
   still in use beside the stepped one; the pointers come through volatile variables so that
   nothing is known before the run. main counts the checks that hold (8). */
static char text[16] = "stepping";
static char copied[16];
static int words[5] = {1, 20, 300, 4000, -5};

static char *volatile text_at = text;
static char *volatile copied_at = copied;
static int *volatile words_at = words;

static unsigned length(const char *s) {
  const char *p = s;
  while (*p) ++p;
  return (unsigned)(p - s);
}

static void copy(char *to, const char *from) {
  while ((*to++ = *from++) != 0) {
  }
}

static int sum_back(const int *end, int n) {
  int sum = 0;
  while (n--) sum += *--end;
  return sum;
}

static int weighted(const int *p, int n) {
  int sum = 0;
  for (; n; --n) sum = sum * 2 + *p++;
  return sum;
}

/* The pointer and its successor are both live: the step must not change the first. */
static int pair(const int *p) {
  const int *q = p + 1;
  return *p * 10 + *q + (int)(q - p);
}

static int around(const char *p) {
  const char *before = p - 1, *after = p + 1, *two_back = p - 2;
  return (*after - *before) * 100 + (*p - *two_back);
}

static char *last(char *p) {
  char *q = p;
  while (q[1]) ++q;
  return q;
}

int main(void) {
  int held = 0;
  char *t = text_at;
  int *w = words_at;
  copy(copied_at, t);
  held += length(copied) == 8;
  held += copied[7] == 'g' && copied[8] == 0;
  held += sum_back(w + 5, 5) == 4316;
  held += weighted(w, 5) == 1 * 16 + 20 * 8 + 300 * 4 + 4000 * 2 - 5;
  held += pair(w + 2) == 300 * 10 + 4000 + 1;
  held += around(t + 3) == ('p' - 'e') * 100 + ('p' - 't');
  held += *last(t) == 'g';
  held += last(t) - t == 7;
  return held;
}
