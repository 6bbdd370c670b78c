/* Loops over an 8-element array with a run-time count under #pragma unroll=4: where every
   trip reads the array at a new element the array's length bounds the trips. */
unsigned char row[8];

unsigned every(unsigned char n) {
  unsigned s = 0;
  unsigned char i;
#pragma unroll=4
  for (i = 0; i < n; i++) s += row[i] * 3u;
  return s;
}

unsigned some(unsigned char n) {
  unsigned s = 0;
  unsigned char i;
#pragma unroll=4
  for (i = 0; i < n; i++)
    if (i < 8) s += row[i] * 3u;
  return s;
}

int main(void) {
  unsigned r = 0;
  for (unsigned char k = 0; k < 8; k++) row[k] = (unsigned char)(k * 7 + 1);
  for (unsigned char k = 0; k < 9; k++) r = r * 5 + every(k);
  for (unsigned char k = 0; k < 20; k++) r = r * 3 + some(k);
  return (int)(r & 0x7fff);
}
