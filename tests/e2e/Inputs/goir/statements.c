/* Statements as the conversion builds them: a case range, loops with an unroll request, a
   routine declared but not defined, a for loop that declares its counter, a string literal
   passed to a routine, a statement expression. */
int g;
int declared_only(int);
void take(const char *text);

int ranges(int x) {
  switch (x) {
  case 1 ... 3: return 10;
  case 5: return 5;
  default: return 0;
  }
}

void loops(int x) {
  int i = 0;
#pragma unroll=4
  while (i < x) i++;
#pragma unroll=2
  do i--; while (i);
#pragma unroll=8
  for (i = 0; i < x; i++) g++;
  for (i = 0; i < x; i++) g--;
}

int counted(int x) {
  int r = 0;
  for (int i = 0; i < x; i++) r += i;
  return r;
}

void literal(void) { take("abc"); }

int doubled_plus_one(int x) { return ({ int t = x * 2; t + 1; }); }
