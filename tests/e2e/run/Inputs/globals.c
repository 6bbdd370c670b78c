/* Globals the start-up copies and clears, read and written by main. */
int zeroed;
int seven = 7;
int main(void) {
  zeroed = zeroed + seven;
  return zeroed + 2;
}
