/* Four function definitions; the third has a #pragma optimize of its own. */
int first(int x) { return x + 1; }
int second(int x) { return x + 2; }
#pragma optimize=low
int third(int x) { return x + 3; }
int fourth(int x) { return x + 4; }
