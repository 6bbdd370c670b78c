#ifndef CORPUS_ASSERT_H
#define CORPUS_ASSERT_H

void abort(void);

#ifdef NDEBUG
#define assert(condition) ((void)0)
#else
#define assert(condition) ((condition) ? (void)0 : abort())
#endif

#endif
