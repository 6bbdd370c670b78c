// A loop whose test and step the code places after its body.
int sum(int n)
{
  int s = 0;
  for (int i = 0; i < n; ++i)
    s += i;
  return s;
}
