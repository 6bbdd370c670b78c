/* The routines that lowered code calls to throw and catch. The code generator does not write
   the tables that unwinding needs yet, so each stops the program at once and names itself, in
   a text kept in read-only memory (the stop needs nothing the start-up set up). */
#include "cxxrt.h"

void __not_built_yet(const char *what);

#define STOP(routine)                                           \
  do {                                                          \
    static const char text[] = #routine ": not built yet";     \
    __not_built_yet(text);                                      \
  } while (0)

void __cxa_throw(void *object, const void *type, kvrt_object_routine destructor) {
  (void)object;
  (void)type;
  (void)destructor;
  STOP(__cxa_throw);
}

void __cxa_rethrow(void) { STOP(__cxa_rethrow); }

void *__cxa_allocate_exception(size_t size) {
  (void)size;
  STOP(__cxa_allocate_exception);
  return 0;
}

void *__cxa_begin_catch(void *exception) {
  (void)exception;
  STOP(__cxa_begin_catch);
  return 0;
}

void __cxa_end_catch(void) { STOP(__cxa_end_catch); }

void *__cxa_get_exception_ptr(void *exception) {
  (void)exception;
  STOP(__cxa_get_exception_ptr);
  return 0;
}

void *__zrn_unwind_control_block(void) {
  STOP(__zrn_unwind_control_block);
  return 0;
}
