/* Far pointers kept in near memory, read and written through with LDF [pointer.e] itself:
   every width, loads and stores, volatile too; main returns a checksum. */
__far unsigned char fb[4] = {1, 2, 3, 4};
__far unsigned int fw = 0x1111;
__far unsigned long fl = 0x01020304ul;
unsigned char __far *bp = fb;
unsigned int __far *wp = &fw;
unsigned long __far *lp = &fl;
unsigned char __far *__far *pp;
volatile unsigned char __far *vp = fb;

int main(void) {
  unsigned int sum;
  *bp = (unsigned char)(*bp + 0x40);
  *wp = *wp + 0x2222;
  *lp = *lp + 0x10000000ul;
  *vp = (unsigned char)(*vp + 1);
  sum = *bp + *wp + (unsigned int)(*lp >> 16) + (unsigned int)*lp;
  return (int)sum;
}
