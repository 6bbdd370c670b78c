#include "member-routines.h"
int f() { N::V<char> v; N::W w; U<char> u; P p; return v.get() + w + u.t + p.a; }
