/* Declares a type alias and two functions, and defines no object or function body. */
typedef int T;
int f(void);
extern T g(T);
