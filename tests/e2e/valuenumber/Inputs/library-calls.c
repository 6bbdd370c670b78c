/* Calls string, memory and power routines with constant and run-time arguments, so that each call
   can be folded, narrowed or left alone. main adds up the lengths, the copied data and the
   returned pointers, and its order matters because the copies share a, b and buf. */
typedef unsigned short size_t;
/* Declared __intrinsic the routines mean what the library says; without, they are any routine. */
#ifdef PLAIN
#define LIBRARY
#else
#define LIBRARY __intrinsic
#endif
LIBRARY size_t strlen(const char *s);
LIBRARY void *memcpy(void *d, const void *s, size_t n);
LIBRARY void *memmove(void *d, const void *s, size_t n);
LIBRARY char *strcpy(char *d, const char *s);
LIBRARY float pow(float x, float y);

/* The block copy a test target names. */
void __block_copy(char *d, const char *s, size_t n) {
  while (n--) *d++ = *s++;
}

long a = 1, b = 0x01020304;
char three_a[3] = {1, 2, 3}, three_b[3] = {4, 5, 6};
char buf[8];
char text[] = "abc";
char *cursor = buf;

/* The embedded NUL ends the second string after two characters, so the result is 0 + 10 * 2 = 20. */
int lengths(void) { return strlen("") + 10 * strlen("ab\0cd"); }
int array_length(void) { return strlen(text); }
void copy4(void) { memcpy(&a, &b, 4); }
void copy3(void) { memcpy(three_a, three_b, 3); }
void copy0(void) { memmove(&a, &b, 0); }
/* No bytes move, but the increment of cursor must still happen; main sees it as cursor - buf = 1. */
void copy0_advancing(void) { memcpy(cursor++, &b, 0); }
void *copy_used(void) { return memcpy(&a, &b, 4); }
char *copy_string(void) { return strcpy(buf, "xyz"); }
float square(float x) { return pow(x, 2.0f); }
float other_power(float x) { return pow(x, 2.5f); }
float any_power(float x, float y) { return pow(x, y); }

int main(void) {
  int sum = lengths() + array_length();
  copy0();
  copy0_advancing();
  sum += cursor - buf;
  copy3();
  copy4();
  sum += (int)a + three_a[2];
  a = 5;
  /* memcpy returns its destination, so this adds 1. */
  sum += copy_used() == &a;
  sum += copy_string()[1] + buf[2] + buf[3];
  return sum;
}
