/* Two reads through a cast to a pointer to volatile data: both reach memory. */
unsigned char cell = 7;
#pragma inline=never
unsigned char twice(unsigned char *p) {
  unsigned char a = *(volatile unsigned char *)p;
  unsigned char b = *(volatile unsigned char *)p;
  return a + b;
}
int main(void) { return twice(&cell); }
