/* Objects in __far memory: a byte stored and a word read back with LDF, the high byte from the
   lower address; main returns the word. */
__far unsigned char fb = 7;
__far int fw = 0x1234;
int main(void) { fb = 9; return fw; }
