/* Uses a statement expression and `__func__` at file scope, the latter checked to have size 1, a
   lone terminator. */
int g = ({ int t = 1; t; });
int after = 2;
int f(void);
void compare(void) { f == 0; }
const char *name = __func__;
int name_size[sizeof(__func__) == 1 ? 1 : -1];
