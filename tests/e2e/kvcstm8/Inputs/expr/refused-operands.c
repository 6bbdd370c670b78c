/* Gives array bounds that are a call's result and a label's address. */
int f(void);
int a[f()];
int b[&&x];
