#ifndef CORPUS_MATH_H
#define CORPUS_MATH_H

/* C++ units call these as the C library routines they are. */
#ifdef __cplusplus
extern "C" {
#endif
double fabs(double value);
float fabsf(float value);
double ldexp(double value, int exponent);
float ldexpf(float value, int exponent);
double sqrt(double value);
#ifdef __cplusplus
}
#endif

#endif
