#include "templates.h"
int from_b();
int main() { return twice(20) + quad(3) + int(twice(2L)) + from_b(); }
