/*
 * Uses defined() instead of #ifndef to keep a second inclusion from adding its macro or its
 * declaration.
 */
#if !defined(C28_ONCE_H)
#define C28_ONCE_H
#define ONCE_VALUE 28
int included_once;
#endif
