/* Repeats names with differing addresses, segments or types, and tries negative and fractional
   addresses and placed locals. */
volatile unsigned char PA_ODR @ 0x5000;
extern volatile unsigned char PA_ODR @ 0x5001;
int PA_ODR;
int counter @ "DATA_A";
extern int counter @ "DATA_B";
void tick(void) @ "CODE_A";
void tick(void) @ "CODE_B";
void tick(void) { auto int local @ 0x10; register int fast @ 0x11; }
int negative @ -1;
int fraction @ 2.5;
int unnamed @ "";
extern const unsigned int trim @ 0x8000 + 0x104;
int trim = 1;
