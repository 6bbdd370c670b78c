/* Word quotients and remainders taken of quotients and remainders, so that an operand already
   sits in the register the division wants it in; main returns 0x0F when all four hold. */

unsigned int g = 1000, h = 253, k = 7;

unsigned int remainder_of_remainder(void) { return 1u % (h % 252u); }
unsigned int remainder_by_remainder(void) { return g % (h % 10u); }
unsigned int quotient_by_remainder(void) { return g / (h % 10u); }
unsigned int quotient_of_quotient(void) { return (g / k) / (h / 100u); }

int main(void) {
  unsigned int ok = 0;
  if (remainder_of_remainder() == 0) ok |= 0x01;
  if (remainder_by_remainder() == 1) ok |= 0x02;
  if (quotient_by_remainder() == 333) ok |= 0x04;
  if (quotient_of_quotient() == 71) ok |= 0x08;
  return ok;
}
