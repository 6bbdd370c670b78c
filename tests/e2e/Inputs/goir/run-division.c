/* Divides by a global that, having no initializer, starts at 0. */
int zero;
int main(void) { return 7 / zero; }
