/* Initialised, zeroed and const globals, as the start-up copies and clears them. */
#include "harness.h"

int counter = 1234;
long big = -123456789l;
unsigned char bytes[4] = {1, 2, 3};
char text[] = "abc";
static int zeroed[10];
long zero_long;
const int table[5] = {5, 10, 15, 20, 25};
const char *const names[] = {"alpha", "beta"};

int main(void) {
  int i, sum = 0;
  printf("%d %ld %u%u%u%u %s\n", counter, big, bytes[0], bytes[1], bytes[2], bytes[3], text);
  for (i = 0; i < 10; ++i) sum += zeroed[i];
  counter += table[4];
  text[1] = 'X';
  printf("%d %ld %d %s %s %s\n", sum, zero_long, counter, names[1], names[0], text);
  return 0;
}
