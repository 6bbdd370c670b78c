/* Pointers kept in scratch registers across a call to a function that destroys less than its
   type allows (it is defined later, compiled first): the stores after the call go through a
   pointer to a local and a pointer read from a volatile before the call. main returns a
   checksum of the value read back and of where the stores landed. */
long table[4][8];
long other = 3;
long *slots[2] = {&table[1][2], &table[1][2]};
long **volatile where = &slots[1];

static long *pick(signed char n, const long *unused);

static signed char keep_across(void) {
  const long *first = &table[1][2];
  long *local = &other;
  long **keep = &local;
  for (table[1][2] = 0; table[1][2] <= 0; ++table[1][2]) {
  }
  *where = (*keep = pick((signed char)other, first));
  return *local;
}

static long *pick(signed char n, const long *unused) {
  for (n = 10; n >= -11; --n) return &table[3][4];
  return &table[0][1];
}

int main(void) {
  table[3][4] = 0x55;
  return keep_across() + (slots[1] == &table[3][4]) * 0x100 + (slots[0] == &table[1][2]) * 0x200;
}
