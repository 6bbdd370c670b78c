/* Loops whose counters, trip counts and ranges the loop analysis reports. */
int a[8];
unsigned char bytes[10];
char text[300];
int words[200];
int notes;

int up(void) {
  int s = 0;
  for (int i = 0; i < 10; i++) s += a[i & 7];
  return s;
}

int inclusive(void) {
  int s = 0;
  for (int i = 0; i <= 9; i++) s += i;
  return s;
}

int down(void) {
  int s = 0;
  for (int i = 10; i > 0; i--) s += i;
  return s;
}

int from(int start) {
  int s = 0;
  for (int i = start; i < 100; i++) s += i;
  return s;
}

int guarded(int i, int n) {
  int s = 0;
  /* The body runs before its test, so without this check an i at or past n would still be added
     once. */
  if (i < n) {
    do {
      s += i;
      i++;
    } while (i < n);
  }
  return s;
}

/* The result may overshoot n: from 1 with n = 20, p goes 3, 7, 15, 31. */
int doubling(int p, int n) {
  if (p < n)
    while (p < n) p = p * 2 + 1;
  return p;
}

int indexed(void) {
  int s = 0;
  for (int i = 0; i < 8; i++) s += a[i];
  return s;
}

int bounded(unsigned char n) {
  int s = 0;
  if (n < 10)
    for (unsigned char i = 0; i < n; i++) s += bytes[i];
  return s;
}

int skipping(void) {
  int s = 0;
  for (int i = 0; i < 20; i++)
    if (i < 8) s += a[i];
  return s;
}

int wrapping(int n) {
  int s = 0;
  /* n must stay below 256: k wraps from 255 to 0 and would never reach a larger bound. */
  for (unsigned char k = 0; k < n; k++) s += text[k];
  return s;
}

int narrowed(int n) {
  int s = 0;
  /* The cast wraps at 256: with n = 300, text[5] is read at i = 5 and again at 261. */
  for (int i = 0; i < n; i++) s += text[(unsigned char)i];
  return s;
}

int bytewise(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += ((char*)words)[i];
  return s;
}

void note(int i) { notes += i; }

int calling(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    note(i);
    s += a[i];
  }
  return s;
}

int late(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += a[i];
    note(i);
  }
  return s;
}

int stepped(void) {
  int s = 0;
  /* The != test ends the loop because steps of 3 from 0 land exactly on 9. */
  for (int i = 0; i != 9; i += 3) s += i;
  return s;
}

int main(void) {
  a[3] = 4;
  bytes[2] = 5;
  text[5] = 6;
  /* Both bytes are 1, so bytewise(4) gives 2 in either byte order. */
  words[0] = 0x0101;
  return up() + inclusive() + down() + from(90) + guarded(2, 5) + doubling(1, 20) + indexed() + bounded(4) + skipping() +
         wrapping(200) + narrowed(300) + bytewise(4) + calling(8) + late(8) + stepped();
}
