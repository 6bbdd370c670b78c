/*
 * Supplies from_b, which returns 10 + 6 + 7 + 4 + 3 = 30.
 */
#include "templates.h"
template<class T> static T local(T x) { return x + 2; }
int from_b() { return twice(5) + twice(char(3)) + Units::scaled(7, 'b' - 'a') + quad(1) + local(1); }
