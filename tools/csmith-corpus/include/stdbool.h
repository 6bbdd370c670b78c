#ifndef CORPUS_STDBOOL_H
#define CORPUS_STDBOOL_H

/* C++ has bool, true and false as keywords. */
#ifndef __cplusplus
#define bool _Bool
#define true 1
#define false 0
#endif
#define __bool_true_false_are_defined 1

#endif
