/* Supplies THREE with no guard; an identical redefinition would be accepted anyway. */
#define THREE 3
