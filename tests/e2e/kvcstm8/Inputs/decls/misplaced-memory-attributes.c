/* Combines memory and function attributes with a function, a variable and pointers. */
__near void f(void);
__far_func int v;
char * __far_func r;
int __tiny __far t;
