/* Declares one variable without a guard, so each inclusion repeats it. */
int from_plain;
