#ifndef CORPUS_ASSERT_H
#define CORPUS_ASSERT_H

/* C++ units call these as the C library routines they are. */
#ifdef __cplusplus
extern "C" {
#endif
void abort(void);
#ifdef __cplusplus
}
#endif

#ifdef NDEBUG
#define assert(condition) ((void)0)
#else
#define assert(condition) ((condition) ? (void)0 : abort())
#endif

#endif
