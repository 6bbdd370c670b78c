/*
 * Marks one variadic function as taking printf arguments and one as taking scanf arguments, then
 * calls both with varied formats.
 */
#pragma __printf_args
int report(const char *format, ...);
#pragma __scanf_args
int parse(const char *format, ...);
int f(int i, long l, char *s, const char *cs, unsigned u, char c, float x)
{
  report("%d %s\n", i);
  report("%d\n", i, i);
  report("%d %ld %s %s %u %c %f %x %p\n", i, l, s, cs, i, c, x, u, s);
  report("%ld\n", i);
  report("%y\n", i);
  report("%1$d %1$d\n", i);
  report("%0$d\n", i);
  /* Each `*` takes an int of its own, first width and then precision, before the value converted. */
  report("%*.*d\n", i, i, i);
  report("%*d\n", l, i);
  parse("%d %s %c", &c, s, &c);
  /* `%*d` reads a number but stores nothing, so four pointers serve five conversions. */
  parse("%d %ld %f %[^,] %*d", &i, &l, &x, s);
  report(cs, i);
  return report("%s", l);
}
