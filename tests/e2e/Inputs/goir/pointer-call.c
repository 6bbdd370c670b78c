/* A call through a pointer may run any routine: it reads every variable a routine can see and
   writes all but the read-only ones. */
extern const int limit;
int counter;

int through(int (*f)(void)) { return f() + limit + counter; }
