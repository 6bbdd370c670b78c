/* Assembler statements with operands, one kind per function: each check that holds sets one
   bit of main's value. */
unsigned char g = 5;
unsigned int w = 0x1234;
unsigned int stored;
unsigned char table[3] = {10, 20, 30};

/* Inputs in memory (a static, an automatic) and an output in A; an immediate added in place. */
unsigned char memory_and_immediate(void) {
  unsigned char local = 7, m;
  asm("ld a,%1\n\tadd a,%2" : "=a"(m) : "m"(g), "m"(local));
  asm("add a,#%1" : "+a"(m) : "i"(3));
  return m;
}

/* Outputs in X and Y from a word in memory and an immediate. */
unsigned int index_registers(void) {
  unsigned int x, y;
  asm("ldw %0,%1\n\tincw %0" : "=x"(x) : "m"(w));
  asm("ldw %0,%1\n\taddw %0,#%2" : "=y"(y) : "m"(w), "n"(0x10));
  return y - x;
}

/* An operand read and written in any byte register, then an input tied to an output in A. */
unsigned char read_and_written(void) {
  unsigned char v = g, m;
  asm("inc %0\n\tinc %0" : "+r"(v));
  asm("add a,#2" : "=a"(m) : "0"(v));
  return m;
}

/* The clobbered index registers hold nothing the program needs across the statement. */
unsigned int clobbers(void) {
  unsigned int keep = w;
  asm("clrw x\n\tclrw y" : : : "X", "Y");
  return keep;
}

/* The output is cleared before the input is read: it must not share the input's register. */
unsigned char early(unsigned char in) {
  unsigned char out;
  asm("clr %0\n\tld a,%1\n\tinc a\n\tadd a,%0\n\tld %0,a" : "=&r"(out) : "r"(in) : "A");
  return out;
}

/* A static's address as an immediate; outputs in memory, one by name; a word's bytes. */
unsigned char addresses_and_names(void) {
  unsigned char m, n;
  asm("ldw x,#%1\n\tld a,(2,x)" : "=a"(m) : "i"(table) : "X");
  asm("ldw x,#%1\n\tldw %0,x" : "=m"(stored) : "i"(0x4321) : "X");
  asm("ld a,#%[n]\n\tld %[out],a" : [out] "=m"(n) : [n] "i"(0x25) : "A");
  return m + n;
}

unsigned char bytes_of_a_word(void) {
  unsigned char hi;
  unsigned int x = w;
  asm("ld a,%h1\n\tld %0,a" : "=m"(hi) : "r"(x) : "A");
  return hi;
}

int main(void) {
  unsigned int ok = 0;
  if (memory_and_immediate() == 15) ok |= 0x001;
  if (index_registers() == 0x000F) ok |= 0x002;
  if (read_and_written() == 9) ok |= 0x004;
  if (clobbers() == 0x1234) ok |= 0x008;
  if (early(g) == 6) ok |= 0x010;
  if (addresses_and_names() == 30 + 0x25) ok |= 0x020;
  if (stored == 0x4321) ok |= 0x040;
  if (bytes_of_a_word() == 0x12) ok |= 0x080;
  return ok;
}
