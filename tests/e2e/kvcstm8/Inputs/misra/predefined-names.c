/* Redefines one predefined macro and undefines another before an ordinary declaration. */
#define __LINE__ 3
#undef __FILE__
int a;
