// Variables declared in conditions are tested once initialized and stay in scope through the body
// and the else branch.
int *next();
int count();
int loops() {
  int n = 0;
  while (int *p = next()) {
    if (*p == 2)
      break;
    n += *p;
  }
  for (int i = 0; int k = count(); ++i)
    n += k + i;
  return n;
}
int selections() {
  int n = 0;
  // q is null in the else branch, so n drops by 2.
  if (int *q = next())
    n += *q;
  else
    n -= q ? 1 : 2;
  if (int c = 5)
    n += c;
  switch (long s = count()) {
  case 1:
    return (int)s;
  default:
    break;
  }
  return n;
}
