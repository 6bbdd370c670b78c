#include "templates.h"
int from_b() { return twice(5) + twice(char(3)) + Units::scaled(7, 'b' - 'a') + quad(1); }
