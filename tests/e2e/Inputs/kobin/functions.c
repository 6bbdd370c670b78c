/* Functions for the KOBIN writer's function records (compiled with -e): a function that calls
   an external, an interrupt handler with a vector, a root function, a leaf and one that never
   returns. */
extern void ext(void);
int counter;
void caller(void) { ext(); }
#pragma vector = 5
__interrupt void handler(void) { counter = counter + 1; }
__root void kept(void) { }
int leaf(int v) { return v + 1; }
__noreturn void stop(void) { for (;;) { } }
