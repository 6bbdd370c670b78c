/* Applies compound assignments to imaginary variables, with imaginary, real and integer right-hand
   sides. */
float _Imaginary a, b;
double _Imaginary wide;
float r;
int n;
float _Imaginary next(void);

/* The product of two imaginary values is real: 2i times 3i is -6, and a real value converts to
   imaginary as zero. */
void times_imaginary(void) { a *= b; }
void times_call(void) { a *= next(); }
float times_as_value(void) { return a *= b; }
void wider_times_narrower(void) { wide *= a; }
void other_compounds(void) { a /= b; a += b; a -= b; a += wide; }
void by_real(void) { a *= r; a /= 2; a *= n; }
