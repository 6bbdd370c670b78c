/* A 300-byte structure assigned whole: the count goes on the stack as a word; main returns
   the last byte times 256 plus the second. */
struct big { unsigned char b[300]; };
struct big g1 = {{1, 2, [299] = 7}};
struct big g2;
int main(void) {
  g2 = g1;
  return g2.b[299] * 256 + g2.b[1];
}
