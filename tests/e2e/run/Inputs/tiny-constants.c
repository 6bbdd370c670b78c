/* Constant tables of the small data model are __tiny objects, read with 8-bit addresses: by a
   computed index, at a constant one, through a pointer that widens the address to the default
   data pointer, and as a structure. */
static const unsigned char bytes[4] = {1, 2, 3, 4};
static const int words[3] = {1000, 2000, 3000};
static const struct { unsigned char low; int high; } pair = {7, 300};

volatile unsigned char index;

const int* word_at(unsigned char k) { return &words[k]; }

int main(void) {
  index = 3;
  unsigned char k = index;
  /* 4 + 3000 + 2000 + 7 + 300 - 2 = 5309 */
  return bytes[k] + words[k - 1] + *word_at(k - 2) + pair.low + pair.high - bytes[1];
}
