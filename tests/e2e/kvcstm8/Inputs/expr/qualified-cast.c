/* Sizes an array with a cast to a const type, which leaves the value at 4. */
int a[(const int)4];
