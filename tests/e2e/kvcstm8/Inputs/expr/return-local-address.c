/* Defines a function that takes the address of its local variable and returns it. */
int *f(void){ int l; return &l; }
