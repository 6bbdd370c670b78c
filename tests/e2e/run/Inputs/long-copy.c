/* A long copied between globals through the library's 32-bit load and store; main returns
   the high word. */
union both { long l; int w[2]; };
long lv = 0x12345678;
union both u;
int main(void) {
  u.l = lv;
  return u.w[0];
}
