/* Prints one line of mixed conversions, then returns 5 + 1 = 6 through the volatile port. */
int printf(const char* format, ...);
volatile unsigned char port;
static unsigned long Twice(unsigned long v) { return v * 2; }
int main(void) {
  port = 5;
  printf("%d %u %X %s\n", -3, 40000u, Twice(0x12345678UL), "ok");
  return port + 1;
}
