/* Mixes pointers to different memories in conditional expressions, comparisons and
   initializations. */
char __far *fp; char *np; char __tiny *tp; char __huge *hp; char __eeprom *ep; struct R { char c; } __far fr;
char __far *pick(int c) { return c ? np : fp; }
/* Exchanges the operands of `pick`; whichever is chosen is returned as a far pointer. */
char __far *pick_swapped(int c) { return c ? fp : np; }
int equal(void) { return np == fp; }
int below(void) { return tp < np; }
int unequal(void) { return np != hp; }
void typed(int c) { int *x = c ? np : fp; int *y = c ? tp : np; int *w = c ? tp : ep; int *m = &fr.c; }
