/* Declares `x` first as an int and then as an array of two. */
int x;
int x[2];
