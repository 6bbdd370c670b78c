/* Switches on a constant with no case labels, so nothing runs. */
void f(void) { switch (1) { } }
