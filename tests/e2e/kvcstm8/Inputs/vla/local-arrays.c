/* Sizes arrays at run time; break leaves the scope of `row`, while goto stays inside that of
   `grid`. */
int g(int);

int fill(int n) { int a[n]; a[0] = 1; return a[0]; }

int sum(int n, int m) {
  int grid[n][m];
  int total = 0;
  for (int i = 0; i < n; i++) {
    int row[m];
    if (i > 8) break;
    for (int j = 0; j < m; j++) row[j] = grid[i][j] = g(j);
    total += row[0] + grid[i][0] + (int)sizeof grid;
  }
  if (total < 0) goto out;
  return total;
out:
  return -1;
}
