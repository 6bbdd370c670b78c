/* Two-level nests offered to the loop collapse: `sum` and `shifted` index one array with
   i * M + j (or (i << k) + j) and run as one loop; each of the others has one thing the
   combined counter could not stand for, and is left alone. The two are kept out of line, so
   that the collapsed code runs. */
unsigned char flat[64];
unsigned int s;

/* Run with 7 rows and with none. */
#pragma inline=never
void sum(unsigned char n) {
  for (unsigned char i = 0; i < n; i++)
    for (unsigned char j = 0; j < 6; j++) s += flat[i * 6 + j];
}

#pragma inline=never
void shifted(unsigned char n) {
  for (unsigned char i = 0; i < n; i++)
    for (unsigned char j = 0; j < 8; j++) s = s * 3u + flat[(i << 3) + j];
}

/* The inner loop holds a loop of its own. */
void deep(void) {
  for (unsigned char i = 0; i < 4; i++)
    for (unsigned char j = 0; j < 6; j++)
      for (unsigned char k = 0; k < 2; k++) s += flat[i * 6 + j] + k;
}

/* The counters differ in signedness. */
void mixed(void) {
  for (signed char i = 0; i < 4; i++)
    for (unsigned char j = 0; j < 6; j++) s += flat[i * 6 + j];
}

/* j is read outside the index. */
void reads(void) {
  for (unsigned char i = 0; i < 4; i++)
    for (unsigned char j = 0; j < 6; j++) s += flat[i * 6 + j] + j;
}

/* The inner loop starts at 1: the index skips a value on every row. */
void late(void) {
  for (unsigned char i = 0; i < 4; i++)
    for (unsigned char j = 1; j < 6; j++) s += flat[i * 6 + j];
}

/* The outer loop starts at 2. */
void offset(void) {
  for (unsigned char i = 2; i < 6; i++)
    for (unsigned char j = 0; j < 6; j++) s += flat[i * 6 + j];
}

/* Rows of 7 bytes read 6 at a time. */
void stride(void) {
  for (unsigned char i = 0; i < 4; i++)
    for (unsigned char j = 0; j < 6; j++) s += flat[i * 7 + j];
}

/* A statement of the outer level. */
void outer(void) {
  for (unsigned char i = 0; i < 4; i++) {
    for (unsigned char j = 0; j < 6; j++) s += flat[i * 6 + j];
    s ^= 0x55u;
  }
}

/* j is set to 0 in the outer update, after the inner loop: the start that reaches the first
   row is the one before the nest. */
#pragma inline=never
void resetlate(unsigned char n) {
  unsigned char i = 0, j = 0;
  for (; i < n; i++, j = 0)
    for (; j < 6; j++) s += flat[i * 6 + j];
}

/* As resetlate, and the first row starts at j0. */
#pragma inline=never
void resetlate2(unsigned char n, unsigned char j0) {
  unsigned char i = 0, j = j0;
  for (; i < n; i++, j = 0)
    for (; j < 6; j++) s += flat[i * 6 + j];
}

/* The outer counter is wanted after the nest. */
unsigned char after(unsigned char n) {
  unsigned char i;
  for (i = 0; i < n; i++)
    for (unsigned char j = 0; j < 6; j++) s += flat[i * 6 + j];
  return i;
}

int main(void) {
  for (unsigned char k = 0; k < 64; k++) flat[k] = (unsigned char)(k * 37 + 11);
  sum(7);
  sum(0);
  shifted(5);
  deep();
  mixed();
  reads();
  late();
  offset();
  stride();
  outer();
  resetlate(7);
  resetlate2(5, 3);
  unsigned char last = after(9);
  s += last;
  return (int)(s & 0x7fff);
}
