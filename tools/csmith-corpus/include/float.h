/* STM8 floating point: float and double are both IEEE single precision. */
#ifndef CORPUS_FLOAT_H
#define CORPUS_FLOAT_H

#define FLT_MAX 3.40282347e+38F
#define FLT_MIN 1.17549435e-38F
#define FLT_EPSILON 1.19209290e-07F
#define DBL_MAX 3.40282347e+38
#define DBL_MIN 1.17549435e-38
#define DBL_EPSILON 1.19209290e-07

#endif
