/* Variable-length array parameters: bounds naming earlier parameters, declarations with
   unspecified bounds, a bound with a side effect, and a definition after its declaration. */
void fill(int n, int m, int a[n][m]);
int rows(int n, int (*p)[*]);

void fill(int n, int m, int a[n][m]) {
  for (int i = 0; i < n; i++)
    for (int j = 0; j < m; j++) a[i][j] = i * m + j;
}

int rows(int n, int (*p)[n]) { return (int)(sizeof *p / sizeof (*p)[0]) + p[1][0]; }

int counted(int n, int a[n++]) { return n + a[0]; }

int by_size(int n, char s[sizeof n]) { return s[1]; }

/* A function pointer parameter may leave its own parameter's bound unspecified. */
int apply(int n, int (*f)(int m, int a[*]), int a[n]) { return f(n, a); }

int use(void) {
  int grid[2][3];
  fill(2, 3, grid);
  return rows(3, grid) + counted(1, grid[0]) + by_size(2, "ab");
}
