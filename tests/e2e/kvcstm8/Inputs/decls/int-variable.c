/* Defines one int, which starts at zero for want of an initializer. */
int v;
