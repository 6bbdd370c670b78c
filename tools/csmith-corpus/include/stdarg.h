/* Variable arguments read upwards from the last named parameter. */
#ifndef CORPUS_STDARG_H
#define CORPUS_STDARG_H

typedef char* va_list;

#define va_start(ap, last) ((void)((ap) = (char*)&(last) + sizeof(last)))
#define va_arg(ap, type) (*(type*)(((ap) += sizeof(type)) - sizeof(type)))
#define va_end(ap) ((void)0)
#define va_copy(to, from) ((void)((to) = (from)))

#endif
