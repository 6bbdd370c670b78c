/* Repeats one case label in a switch on a constant. */
void f(void) { switch (2) { case 1: case 1: ; } }
