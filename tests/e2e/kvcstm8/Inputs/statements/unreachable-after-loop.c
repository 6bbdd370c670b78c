/* Places a return after a loop that never ends. */
void f(void) { while (1) { } return; }
