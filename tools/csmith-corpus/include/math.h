#ifndef CORPUS_MATH_H
#define CORPUS_MATH_H

double fabs(double value);
float fabsf(float value);
double ldexp(double value, int exponent);
float ldexpf(float value, int exponent);
double sqrt(double value);

#endif
