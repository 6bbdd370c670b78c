/* Declares a two-dimensional array whose bounds use names nothing here declares. */
int a[n + 1][m];
