/* Read ahead of every source file of the run. */
#define CONFIG_RATE 7
int configured;
