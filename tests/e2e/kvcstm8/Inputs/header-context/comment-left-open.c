/* The directive's line opens a comment that the end of the file leaves open. */
#include "undefined.h" /* never closed
