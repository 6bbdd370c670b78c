// The external the module calls.
extern int ext(int);
