/* The library's own throws of the standard exceptions, entered through the unwinder's entries
   that note the frame of the call they stand for: an object that holds only its table. */
#include "unwind.h"

extern const kvrt_table_entry _ZTVSt9bad_alloc[];
extern const kvrt_table_entry _ZTVSt8bad_cast[];
extern const kvrt_table_entry _ZTVSt10bad_typeid[];
extern const struct kvrt_type_info _ZTISt9bad_alloc;
extern const struct kvrt_type_info _ZTISt8bad_cast;
extern const struct kvrt_type_info _ZTISt10bad_typeid;
void _ZNSt9bad_allocD1Ev(void *object);
void _ZNSt8bad_castD1Ev(void *object);
void _ZNSt10bad_typeidD1Ev(void *object);

static void throw_standard(const void **object, const kvrt_table_entry *table, const struct kvrt_type_info *type,
                           kvrt_object_routine destructor) {
  *object = KVRT_ADDRESS_POINT(table);
  __kvrt_throw(object, type, destructor);
}

/* The heap is full: the object takes the spare block. */
void __kvrt_bad_alloc(void) {
  throw_standard((const void **)__kvrt_allocate_spare_exception(sizeof(const void *)), _ZTVSt9bad_alloc,
                 &_ZTISt9bad_alloc, _ZNSt9bad_allocD1Ev);
}

void __kvrt_bad_cast(void) {
  throw_standard((const void **)__cxa_allocate_exception(sizeof(const void *)), _ZTVSt8bad_cast, &_ZTISt8bad_cast,
                 _ZNSt8bad_castD1Ev);
}

void __kvrt_bad_typeid(void) {
  throw_standard((const void **)__cxa_allocate_exception(sizeof(const void *)), _ZTVSt10bad_typeid,
                 &_ZTISt10bad_typeid, _ZNSt10bad_typeidD1Ev);
}
