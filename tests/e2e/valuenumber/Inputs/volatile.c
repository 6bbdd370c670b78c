/* Value numbering leaves every volatile access where it is: two equal stores to a volatile
   object both stay, and two loads of it are two values. */
volatile int port;
int twice;

int main(void) {
  int a, b;
  port = 1;
  port = 1;
  a = port;
  b = port;
  twice = a - b;
  return twice + 7;
}
