/*
 * Returns 1 + 2 + 3 = 6, with THREE arriving only through sub/two.h.
 */
#include "one.h"
#include "sub/two.h"
#include "one.h"
int main(void) { return ONE + TWO + THREE; }
