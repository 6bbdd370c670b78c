/* Calls whose results the front end puts in a temporary that the next statement reads: the
   shapes call forwarding moves back into their reader and some it must leave, with main
   adding up what each computes. */
int count;

#pragma inline=never
int step(int x) {
  count += x;
  return x * 3;
}

#pragma inline=never
int mix(int a, int b) { return a * 7 + b; }

int plus_one(int a) { return step(a) + 1; }

int nested(int a, int b) { return mix(step(a), b); }

int reads_count(int a) { return step(a) + count; }

int one_arm(int a, int c) {
  int t = step(a);
  return c ? t : 0;
}

int twice(int a) {
  int t = step(a);
  return t * t;
}

int beside_volatile(int a, int b) {
  volatile int v = b;
  return step(a) + v;
}

char buffer[4];
#pragma inline=never
char *where(int i) { return buffer + i; }
int first_is_call(int i) { return where(i) == (char *)buffer; }
int second_is_call(int i) { return (char *)buffer == where(i); }

int main(void) {
  int sum = plus_one(2) + nested(3, 4) + reads_count(5) + one_arm(6, 1) + one_arm(7, 0);
  sum += twice(8) + beside_volatile(9, 10) + first_is_call(0) * 100 + second_is_call(1) * 1000;
  return sum + count;
}
