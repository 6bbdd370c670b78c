/* A routine's header range runs from its name in the definition to the opening brace, its full
   range on to the closing brace: a prototype before or after the definition does not move
   them, and an old-style definition's parameter declarations belong to the header. */
int later(int);

int
later(int x)
{
  return x + 1;
}

int old_style(a, b)
  int a;
  char b;
{ return a + b; }

int once(void) { return later(2); }
int once(void);
