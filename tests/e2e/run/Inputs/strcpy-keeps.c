/* A unit's own strcpy keeps the destination and a later call stores through it: the array
   handed to strcpy changes behind the caller's back. */
static char *kept;

char *strcpy(char *to, const char *from) {
  kept = to;
  for (char *d = to; (*d = *from) != 0; ++d, ++from) {
  }
  return to;
}

void poke(void) { kept[1] = 'y'; }

int main(void) {
  char x[3];
  strcpy(x, "ab");
  poke();
  return x[1];
}
