/* The sum r lives in Y across the library calls of the long compares and of the constant
   minus a long: the tracker must know each routine keeps what the allocator keeps there. */
unsigned long a[3] = {0x11111111ul, 0x80000001ul, 0xFFFF0000ul};
unsigned long g = 0x0F0F1234ul;
int main(void) {
  int r = 0;
  r += (0xF0F0F0F0ul & a[0]) == 0x10101010ul;
  r += (0x7FFFFFF0ul | a[1]) == 0xFFFFFFF1ul;
  r += (5 - *(const long *)a) == 5 - 0x11111111l;
  r += (3 * g) == 0x2D2D369Cul;
  return r;
}
