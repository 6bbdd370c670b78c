/* Gives LOCAL the value 7 for units that include it. */
#define LOCAL 7
