/* A 40-byte structure assigned whole: one call of the library copy with the count in A;
   main returns the last byte times 256 plus the first. */
struct big { unsigned char b[40]; };
struct big g1 = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                  21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}};
struct big g2;
int main(void) {
  g2 = g1;
  return g2.b[39] * 256 + g2.b[0];
}
