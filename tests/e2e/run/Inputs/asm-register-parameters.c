/* Parameters arriving in registers read by assembler statements as memory operands, beside an
   output in the very register the parameter arrived in; main returns 0x0ABC when all hold. */

unsigned char byte_in_a(unsigned char n) {
  unsigned char r;
  asm("ld a,%1\n\tinc a" : "=a"(r) : "m"(n));
  return r;
}

unsigned int word_in_x(unsigned int w) {
  unsigned int r;
  asm("ldw x,%1\n\tincw x\n\tincw x" : "=x"(r) : "m"(w));
  return r;
}

/* The parameter is read once more after the statement. */
unsigned char read_again(unsigned char n) {
  unsigned char r;
  asm("ld a,%1\n\tsla a" : "=a"(r) : "m"(n));
  return r + n;
}

int main(void) {
  unsigned int ok = 0;
  if (byte_in_a(0x0A) == 0x0B) ok |= 0x0AB0;
  if (word_in_x(0x1234) == 0x1236) ok |= 0x000C;
  if (read_again(5) == 15 && ok == 0x0ABC) return ok;
  return ok & 0x0FF0;
}
