/* 16-bit and 8-bit arithmetic, signed and unsigned, with the results left in RAM. */
unsigned int ures[24];
int sres[24];
unsigned char bres[16];

static const unsigned int uvals[] = {0, 1, 2, 7, 0x00FF, 0x0100, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF, 12345, 40000};
static const int svals[] = {0, 1, -1, 3, -7, 127, -128, 32767, -32768, 1000, -999, 250};

void main(void) {
  unsigned char i, n = 0;
  /* Testing i + 1 keeps both values of a pair inside the table; six pairs with four results each
     fill all 24 slots. */
  for (i = 0; i + 1 < sizeof uvals / sizeof uvals[0]; i += 2) {
    unsigned int a = uvals[i], b = uvals[i + 1];
    ures[n++] = a + b;
    ures[n++] = a - b;
    ures[n++] = (unsigned int)(a * b) ^ (b ? a / b : 0xBEEF);
    /* Masking b with 15 keeps the shift count below the 16-bit width. */
    ures[n++] = (b ? a % b : 0) | (a >> (b & 15)) | (unsigned int)(b << (a & 7));
  }
  n = 0;
  for (i = 0; i + 1 < sizeof svals / sizeof svals[0]; i += 2) {
    int a = svals[i], b = svals[i + 1];
    sres[n++] = a * b;
    sres[n++] = b ? a / b : -1;
    sres[n++] = b ? a % b : -2;
    /* The comparisons add 1 for less, 2 for greater and 6 for equal, so each outcome stays
       distinct. */
    sres[n++] = (a < b) + 2 * (a >= b) + 4 * (a == b) + (a >> 3);
  }
  for (i = 0; i < 16; i++) {
    unsigned char x = (unsigned char)(i * 37 + 11);
    /* Values of x above 227 pass 127 here and wrap negative: x = 233 at i = 6 gives 133, stored as
       -123. */
    signed char y = (signed char)(x - 100);
    bres[i] = (unsigned char)(x / (i + 1) + (y % 5) + (x << 3) + (y >> 2) + (x > 127) + (unsigned char)(x * x));
  }
  __asm__("break");
  for (;;)
    ;
}
