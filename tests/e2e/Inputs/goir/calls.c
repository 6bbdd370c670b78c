/* Calls: to a routine by name, and through function pointers held in a variable, a parameter,
   a member and an array element, written with and without "*". */
int (*fp)(int);
struct T { int (*m)(int); } t;
int (*const table[2])(int);

int twice(int v) { return v * 2; }
int direct(int x) { return twice(x); }
int through_variable(int x) { return fp(x) + (*fp)(x); }
int through_parameter(int (*f)(int)) { return f(1); }
int through_member(void) { return t.m(2); }
int through_element(int i) { return table[i](3); }
