/* Volatile __far data and __huge data at constant addresses and through pointers: each read
   and write once, the most significant byte at the lowest address; main returns a checksum. */
volatile __far unsigned char vb = 0x12;
volatile __far unsigned int vw = 0x3456;
volatile __far unsigned long vl = 0x01020304ul;
__huge unsigned char hb;
__huge unsigned int hw;
__huge unsigned long hl;

int main(void) {
  unsigned char __huge *pb = &hb;
  unsigned int __huge *pw = &hw;
  unsigned long __huge *pl = &hl;
  volatile unsigned int __far *vp = &vw;
  *pb = vb;
  *pw = *vp + 1;
  *pl = vl + 0x10;
  hw += hb;
  return (int)(*pb + *pw + (unsigned int)(hl >> 8) + (unsigned int)hl);
}
