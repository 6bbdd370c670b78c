/* A front-end error: the back end converts nothing. */
int twice(int a) { return a * 2 }
int data = 3;
