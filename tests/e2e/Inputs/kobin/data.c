/* A module of data only for the KOBIN writer's whole-module checks: scalars, an array, a
   constant, a pointer, a structure and an enum. */
int g = 5;
char buf[3];
const int k = 7;
int *p = &g;
struct point { int x, y; } origin = {1, 2};
enum color { red, green = 5 } shade = green;
