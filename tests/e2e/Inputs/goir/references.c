/* What a routine hands on as its references: the placed variables it uses, each once. */
__no_init volatile unsigned char PORT @ 0x5000;
int placed @ "MYSEG";
int plain;

void uses(void) { PORT = 1; placed++; PORT = 2; plain++; }
void none(void) { plain--; }
