/* __huge arrays indexed by a variable: the index widened to the pointer's 24 bits and added
   with carry; main returns a checksum of what it read back. */
__huge unsigned char bytes[300];
__huge unsigned int words[40];

int main(void) {
  int i;
  unsigned int sum = 0;
  for (i = 0; i < 300; ++i) bytes[i] = (unsigned char)(i * 3);
  for (i = 0; i < 40; ++i) words[i] = (unsigned int)i * 1000u;
  for (i = 0; i < 300; ++i) sum += bytes[i];
  for (i = 0; i < 40; i += 3) sum += words[i];
  return (int)sum;
}
