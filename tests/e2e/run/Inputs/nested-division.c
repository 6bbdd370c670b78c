/* Word quotients and remainders taken of quotients and remainders, so that an operand already
   sits in the register the division wants it in, and two remainders that meet in one
   expression, the first kept while the second is taken; main returns 0x1FF when all hold. */

unsigned int g = 1000, h = 253, k = 7;

unsigned int remainder_of_remainder(void) { return 1u % (h % 252u); }
unsigned int remainder_by_remainder(void) { return g % (h % 10u); }
unsigned int quotient_by_remainder(void) { return g / (h % 10u); }
unsigned int quotient_of_quotient(void) { return (g / k) / (h / 100u); }

unsigned char cg = 200, ch = 53, ck = 7;
int sg = -1000, sh = 253, sk = 7;

unsigned int remainder_of_two_remainders(void) { return (h % g) % (k % h); }
unsigned int sum_of_remainders(void) { return (h % g) + (k % h); }
unsigned int product_of_remainders(void) { return (h % g) * (k % h); }
unsigned char sum_of_byte_remainders(void) { return (unsigned char)((ch % cg) + (ck % ch)); }
int sum_of_signed_remainders(void) { return (sg % sh) + (sk % sh); }

int main(void) {
  unsigned int ok = 0;
  if (remainder_of_remainder() == 0) ok |= 0x01;
  if (remainder_by_remainder() == 1) ok |= 0x02;
  if (quotient_by_remainder() == 333) ok |= 0x04;
  if (quotient_of_quotient() == 71) ok |= 0x08;
  if (remainder_of_two_remainders() == 1) ok |= 0x10;
  if (sum_of_remainders() == 260) ok |= 0x20;
  if (product_of_remainders() == 1771) ok |= 0x40;
  if (sum_of_byte_remainders() == 60) ok |= 0x80;
  if (sum_of_signed_remainders() == -234) ok |= 0x100;
  return ok;
}
