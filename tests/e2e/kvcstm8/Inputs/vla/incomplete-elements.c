/* Declares arrays whose element type is itself an array without a bound. */
void parameter(int n, int a[n][]);
void local(int n) { int a[n][]; }
void unspecified(int a[*][]);
void deeper(int n) { int a[n][][2]; }
void fixed(int a[3][]);
