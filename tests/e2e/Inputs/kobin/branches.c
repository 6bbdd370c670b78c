/* A function with a branch: three statements after its entry, two of them ending it. */
int g;
int pick(int v)
{
  if (v > 3)
    return g;
  return v + 1;
}
