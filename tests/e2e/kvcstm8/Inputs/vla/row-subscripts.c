/* Subscripts arrays whose row size is known only at run time. */
long f(int n) {
  long a[2][n][2];
  a[1][1][1] = 3;
  long (*p)[2][n] = 0;
  return p[1][1][0] + sizeof a[1] + a[1][0][3];
}
