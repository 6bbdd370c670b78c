#include "templates.h"
// Each unit's own: not merged with the other unit's template of the same name.
template<class T> static T local(T x) { return x + 1; }
int from_b();
int main() { return twice(20) + quad(3) + int(twice(2L)) + from_b() + local(1); }
