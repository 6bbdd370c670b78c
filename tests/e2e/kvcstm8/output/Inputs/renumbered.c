// Lines renumbered by a line directive, as generated sources have them.
int a;
#line 100 "grammar.y"
int f(void) { return 1; }
