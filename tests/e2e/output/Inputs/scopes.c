/* The inner block's result outlives b only through a: f(3) returns 8. */
int f(int p)
{
  int a = p + 1;
  {
    int b = a * 2;
    a = b;
  }
  return a;
}
