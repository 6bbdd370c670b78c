/* Declares a variable that shows which copy of both.h was included. */
int from_first_both;
