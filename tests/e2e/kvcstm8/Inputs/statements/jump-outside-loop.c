/* Puts continue and break where no loop or switch encloses them. */
void f(void) { continue; }
void g(void) { break; }
