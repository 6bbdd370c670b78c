/* The exit routines: a fixed table that atexit and __cxa_atexit fill and that exit runs,
   newest entry first, before the program stops. KVRT_EXIT_ENTRIES entries; a registration
   past the last answers non-zero and the program keeps running without it. The count lives
   with exit's call of __run_exit_entries, so that registering brings that call in. */
#include "cxxrt.h"

#ifndef KVRT_EXIT_ENTRIES
#define KVRT_EXIT_ENTRIES 32
#endif

struct exit_entry {
  kvrt_object_routine with_object; /* null for a routine of atexit */
  void (*plain)(void);
  void *object;
};

extern KVRT_NEAR unsigned char __exit_entry_count;
static KVRT_NEAR struct exit_entry exit_entries[KVRT_EXIT_ENTRIES];

/* The shared object a destructor belongs to: one program, one handle. */
void *__dso_handle;

static int add_exit_entry(kvrt_object_routine with_object, void (*plain)(void), void *object) {
  struct exit_entry *entry;
  if (__exit_entry_count >= KVRT_EXIT_ENTRIES) return -1;
  entry = &exit_entries[__exit_entry_count++];
  entry->with_object = with_object;
  entry->plain = plain;
  entry->object = object;
  return 0;
}

int __cxa_atexit(kvrt_object_routine routine, void *object, void *dso) {
  (void)dso;
  return add_exit_entry(routine, 0, object);
}

int atexit(void (*routine)(void)) { return add_exit_entry(0, routine, 0); }

/* An exit routine may register another: it runs next, as it is the newest. */
void __run_exit_entries(void) {
  while (__exit_entry_count) {
    struct exit_entry *entry = &exit_entries[--__exit_entry_count];
    if (entry->with_object)
      entry->with_object(entry->object);
    else
      entry->plain();
  }
}
