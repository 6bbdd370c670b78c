/* Applies `__near` to the declaration of an int and `__far` to that of a pointer. */
__near int x;
__far char *p;
