/* A stray ")" inside a statement expression that stands in parentheses: the item that meets it
   reads no token, and the block ends there. */
int work(int);

int condition(int a) {
  if (({ work(a); ) })) return 1;
  return 0;
}
