// Constant initializers of several types; 70000 does not fit in 16 bits.
int limit = 40;
double ratio = 0.5;
bool enabled = true;
char initial = 'k';
static long offset = 70000;
