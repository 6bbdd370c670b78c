/* Calls a function that no object defines. */
int missing(int);
int main(void) { return missing(1); }
