/* strcmp over characters value numbering knows: read-only strings, and what a copy of one
   left in an array. */
int strcmp(const char *a, const char *b);
char *strcpy(char *d, const char *s);
void *__aeabi_memcpy(void *d, const void *s, unsigned short n);

const char abc[] = "abc";
const char abd[] = "abd";
const char bbc[] = "bbc";
/* Several members: the string at the start is the first one's, not the last one's. */
const struct pair { char a[4]; char b[4]; } two = {"ab", "cd"}, leading = {"", "cd"};
char buf[8];
char unknown[8];

int equal(void) { return strcmp(abc, "abc"); }
int first_greater(void) { return strcmp(bbc, abc); }
int later_less(void) { return strcmp(abc, abd); }
int unsigned_characters(void) { return strcmp("\x01", "\x90"); }
int members(void) { return (strcmp((const char *)&two, "cd") < 0) + (strcmp((const char *)&leading, "cd") < 0); }
int not_known(void) { return strcmp(unknown, abc); }
int copied(void) {
  strcpy(buf, "abc");
  return strcmp(buf, abc);
}
int copied_characters(void) {
  strcpy(buf, "ab");
  return buf[0] + buf[2] + buf[3];
}
int copied_part(void) {
  __aeabi_memcpy(buf, "abd", 2);
  return strcmp(buf, abc);
}

int main(void) {
  strcpy(unknown, "abe");
  return equal() + 10 * first_greater() + 100 * later_less() + 1000 * not_known() + copied() + copied_characters() +
         10000 * (unsigned_characters() < 0) + 10000 * members();
}
