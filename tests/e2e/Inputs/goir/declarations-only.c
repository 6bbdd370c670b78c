/* Holds declarations alone, so the unit defines no function and no object. */
extern int elsewhere(int);
typedef unsigned char byte;
