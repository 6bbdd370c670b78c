/* The destination handed to strcpy comes back as its result; a store through that result
   changes the array, so the array's address escapes the call. */
char *strcpy(char *to, const char *from) {
  char *d = to;
  while ((*d++ = *from++) != 0) {
  }
  return to;
}

int main(void) {
  char b[4];
  char *p = strcpy(b, "ab");
  p[0] = 'z';
  return b[0];
}
