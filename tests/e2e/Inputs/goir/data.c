/* Data objects whose initial values goirc writes piece by piece. */
struct B { unsigned char a : 3, b : 5; unsigned c : 7; long d : 20; };
struct B bits = {5, 30, 0x55, -3};
char padded[6] = "hey";
/* Rows 1 and 3 and the second element of row 0 are zero. */
int table[4][2] = {{1}, [2] = {3, 4}};
int *inside = &table[2][1];
char *bytewise = (char *)&table + 3;
/* The four letters of "wxyz" fill s and leave no room for a terminating zero. */
struct N { char s[4]; int v; } named[2] = {{"ab", 1}, {"wxyz", 2}};
int handler(void);
int (*handlers[2])(void) = {handler, 0};
unsigned short all_ones = -1;
/* Without the designator the value would go to c, the first member. */
union U { char c; long l; } chosen = {.l = 70000};
const char *greeting = "hi";
float ratio = 0.5f;
int lookup(int i) {
  static const unsigned char steps[3] = {2, 4};
  if (i < 0) {
    static const signed char inner[2] = {-1, -2};
    /* The mask keeps a negative i in bounds: -1 picks element 1, which is -2. */
    return inner[i & 1];
  }
  return steps[i];
}
struct Span { unsigned long low : 20; long high : 12; } span = {0xABCDE, -5};
const char *message(int i) {
  static const char *note = "abc";
  static const char *const names[2] = {"x", "yz"};
  return i ? names[i & 1] : note;
}
