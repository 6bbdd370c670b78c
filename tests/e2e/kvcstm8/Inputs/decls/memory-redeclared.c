/* Declares one variable twice, first with `__far` and then with `__near`. */
__far int x;
__near int x;
