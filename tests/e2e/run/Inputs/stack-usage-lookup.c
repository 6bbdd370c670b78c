/* Value-lookup switches: sparse cases of a byte and of a word, which the library's lookup
   routines search. */
volatile unsigned char key8 = 77;
volatile int key16 = 3000;
int pick8(unsigned char v) {
  switch (v) {
    case 1: return 11; case 9: return 12; case 23: return 13; case 40: return 14; case 77: return 15;
    case 90: return 16; case 120: return 17; case 150: return 18; case 200: return 19; case 250: return 20;
    default: return 0;
  }
}
int pick16(int v) {
  switch (v) {
    case 1: return 11; case 900: return 12; case 2300: return 13; case 3000: return 14; case 7700: return 15;
    case 9000: return 16; case 12000: return 17; case 15000: return 18; case 20000: return 19; case 25000: return 20;
    case -1: return 21; case -900: return 22; case -2300: return 23; case -3000: return 24; case -7700: return 25;
    default: return 0;
  }
}
int main(void) {
  int low = pick8(key8);
  return low + pick16(key16);
}
