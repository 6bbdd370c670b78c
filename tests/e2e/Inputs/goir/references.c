/* What routines and data objects hand on as their references: the entities "#pragma required"
   names (the pragma puts each routine, then each variable, at the head of the list), then the
   placed variables a routine uses, each once. */
__no_init volatile unsigned char PORT @ 0x5000;
int placed @ "MYSEG";
int plain;

void uses(void) { PORT = 1; placed++; PORT = 2; plain++; }
void none(void) { plain--; }

int helper(void) { return 1; }
#pragma required=helper, plain
int table[2] = {1, 2};
#pragma required=plain
void handler(void) { placed = 0; }
