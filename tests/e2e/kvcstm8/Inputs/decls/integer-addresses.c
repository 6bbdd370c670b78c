/* Sets a bit at a fixed address through a volatile access, and turns integers and addresses into
   each other. */
#define PB_ODR (*(volatile unsigned char *)0x5005)
void set(void) { PB_ODR |= 1; }
unsigned int address_of_register(void) { return (unsigned int)&PB_ODR; }
char __far *far_register = (char __far *)0x12345;
