/* Declares a differently named variable from the other both.h, telling them apart. */
int from_second_shadowed;
