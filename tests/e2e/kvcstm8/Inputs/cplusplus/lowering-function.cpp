// Adds the argument to itself, so 21 gives 42.
int twice(int value) { return value + value; }
