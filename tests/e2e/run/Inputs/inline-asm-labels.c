/* Labels of assembler statements belong to their statement: two functions use the same
   name, and numeric labels are found forward and backward; main returns what the three
   computed. */
unsigned char in;
unsigned char count(void)
{
  unsigned char r;
  asm("ld a,%1\n"
      "clrw x\n"
      "again: incw x\n"
      "dec a\n"
      "jrne again\n"
      "ld a,xl" : "=a"(r) : "m"(in) : "x");
  return r;
}
unsigned char twice(void)
{
  unsigned char r;
  asm("ld a,%1\n"
      "jra 1f\n"
      "again: add a,#100\n"
      "1: add a,%1" : "=a"(r) : "m"(in));
  return r;
}
unsigned char down(void)
{
  unsigned char r;
  asm("ld a,%1\n"
      "clr %0\n"
      "1: inc %0\n"
      "sub a,#3\n"
      "jrugt 1b" : "=m"(r) : "m"(in) : "a");
  return r;
}
int main(void)
{
  in = 7;
  unsigned int sum = count() * 256;
  in = 5;
  sum += twice();
  in = 9;
  return sum + down() * 16;
}
