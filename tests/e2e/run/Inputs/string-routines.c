/* The string routines the optimizer folds, run: strlen and memcpy declared __intrinsic, and
   the unit's own strcmp and strcpy, which value numbering reads by their names. */
typedef unsigned short size_t;
__intrinsic size_t strlen(const char *s);
__intrinsic void *memcpy(void *d, const void *s, size_t n);

int strcmp(const char *a, const char *b) {
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return (unsigned char)*a - (unsigned char)*b;
}

char *strcpy(char *d, const char *s) {
  char *r = d;
  while ((*d++ = *s++) != 0) {
  }
  return r;
}

const char abc[] = "abc";
const char abd[] = "abd";
char buf[8];
long a, b = 0x12345678;

int main(void) {
  int sum = strlen("hello") * 3 + strlen("");
  sum += strcmp(abc, "abc") + 10 * strcmp(abd, abc) + 100 * strcmp(abc, abd);
  strcpy(buf, "xyz");
  sum += strcmp(buf, "xyz") + buf[1] + buf[3];
  memcpy(&a, &b, 4);
  sum += (int)(a >> 16);
  return sum;
}
