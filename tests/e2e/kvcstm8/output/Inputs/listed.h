// What the listed module shares.
extern int ext(int);
int twice(int v);
extern int counter;
