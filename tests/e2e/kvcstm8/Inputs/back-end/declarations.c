/* Declarations only: nothing for the optimizer to do. */
extern int counter;
void reset(void);
typedef unsigned char byte;
