/* Throw and catch. An exception object lives on the heap behind its header (a small buffer of
   its own when the heap is full, so that std::bad_alloc can still be thrown). A throw walks
   the frames from its caller outwards by the records the compiler writes for every call an
   exception may pass, rebuilding the callee-saved virtual registers each frame saved, and
   enters the first frame whose call has a landing: a cleanup, or the dispatch of a try
   block, which asks __kvrt_exception_match about each handler's type. There is one phase:
   the cleanups of an exception that nothing catches run before std::terminate. An exception
   thrown while another is on its way to a handler (in a destructor the unwinding runs) may be
   caught before it leaves the frame whose landing the other entered, and the other goes on
   once it is caught; one that would leave that frame terminates. */
#include "unwind.h"

void _ZSt9terminatev(void);

unsigned char *__kvrt_unwind_sp;
unsigned char __kvrt_unwind_cells[16];
unsigned char *__kvrt_land_sp;
unsigned char __kvrt_land_address[KVRT_CODE_BYTES];
struct kvrt_exception *__kvrt_land_block;

static struct kvrt_exception *in_flight;
static struct kvrt_exception *caught;

#define SPARE_BYTES 32
static unsigned char spare[SPARE_BYTES];
static unsigned char spare_used;

#define HEADER sizeof(struct kvrt_exception)

static void clear(unsigned char *bytes, size_t count) {
  while (count--) *bytes++ = 0;
}

static void *opened(unsigned char *block) {
  clear(block, HEADER);
  return block + HEADER;
}

void *__kvrt_allocate_spare_exception(size_t size) {
  if (spare_used || size > (size_t)(SPARE_BYTES - HEADER)) _ZSt9terminatev();
  spare_used = 1;
  return opened(spare);
}

void *__cxa_allocate_exception(size_t size) {
  unsigned char *block = 0;
  if (size <= (size_t)(0xFFFF - HEADER)) block = (unsigned char *)__heap_allocate(HEADER + size);
  return block ? opened(block) : __kvrt_allocate_spare_exception(size);
}

void __cxa_free_exception(void *object) {
  unsigned char *block = (unsigned char *)object - HEADER;
  if (block == spare)
    spare_used = 0;
  else
    __heap_release(block);
}

static struct kvrt_exception *header_of(void *object) { return (struct kvrt_exception *)((unsigned char *)object - HEADER); }

/* A big-endian address of `bytes` bytes. */
static unsigned long address_at(const unsigned char *p, unsigned char bytes) {
  unsigned long value = 0;
  while (bytes--) value = value * 256 + *p++;
  return value;
}

static unsigned int word_at(const unsigned char *p) { return (unsigned int)(p[0] * 256u + p[1]); }

static const unsigned char *site_of(unsigned long address) {
  const unsigned char *site = __kvrt_exception_sites[0];
  for (; site < __kvrt_exception_sites[1]; site += site[KVRT_SITE_SIZE])
    if (address_at(site + KVRT_SITE_RETURN, KVRT_CODE_BYTES) == address) return site;
  return 0;
}

/* From the entry that the thrower, the rethrower or a function the exception leaves called:
   frame by frame to the first landing. Without one the exception is not caught. */
static void unwind(void) {
  unsigned char *sp = __kvrt_unwind_sp + KVRT_CODE_BYTES;
  unsigned long returned = address_at(sp - KVRT_CODE_BYTES + 1, KVRT_CODE_BYTES);
  for (;;) {
    const unsigned char *site = site_of(returned);
    unsigned char *cfa;
    unsigned char bytes, cells, i;
    if (!site) _ZSt9terminatev();
    cfa = sp + word_at(site + KVRT_SITE_DEPTH);
    bytes = site[KVRT_SITE_FLAGS] & (unsigned char)~KVRT_SITE_HAS_LANDING;
    if (site[KVRT_SITE_FLAGS] & KVRT_SITE_HAS_LANDING) {
      for (i = 0; i < KVRT_CODE_BYTES; ++i) __kvrt_land_address[i] = site[KVRT_SITE_LANDING + i];
      __kvrt_land_sp = cfa - word_at(site + KVRT_SITE_BODY);
      in_flight->landed_sp = __kvrt_land_sp;
      __kvrt_land_block = in_flight;
      __kvrt_land();
    }
    /* The frames of the outer exception's landing lie above its SP there. */
    if (in_flight->outer && cfa > in_flight->outer->landed_sp) _ZSt9terminatev();
    cells = (unsigned char)(site[KVRT_SITE_SIZE] - KVRT_SITE_CELLS);
    for (i = 0; i < cells; ++i) {
      unsigned char cell = site[KVRT_SITE_CELLS + i];
      if (cell != KVRT_CELL_NONE) __kvrt_unwind_cells[cell] = *(cfa - bytes - i);
    }
    returned = address_at(cfa - bytes + 1, bytes);
    sp = cfa;
  }
}

void __kvrt_throw(void *object, const struct kvrt_type_info *type, kvrt_object_routine destructor) {
  struct kvrt_exception *exception = header_of(object);
  exception->type = type;
  exception->destructor = destructor;
  exception->outer = in_flight;
  in_flight = exception;
  unwind();
}

void __kvrt_rethrow(void) {
  if (!caught) _ZSt9terminatev();
  caught->rethrown = 1;
  caught->outer = in_flight;
  in_flight = caught;
  unwind();
}

void __kvrt_resume(void) {
  if (!in_flight) _ZSt9terminatev();
  unwind();
}

static unsigned char same_name(const char *a, const char *b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

static unsigned char same_type(const struct kvrt_type_info *a, const struct kvrt_type_info *b) {
  return a == b || same_name(a->name, b->name);
}

static unsigned char is_class(const struct kvrt_type_info *type) {
  return type->table == KVRT_ADDRESS_POINT(_ZTVN10__cxxabiv117__class_type_infoE) ||
         type->table == KVRT_ADDRESS_POINT(_ZTVN10__cxxabiv120__si_class_type_infoE) ||
         type->table == KVRT_ADDRESS_POINT(_ZTVN10__cxxabiv121__vmi_class_type_infoE);
}

static unsigned char is_pointer(const struct kvrt_type_info *type) {
  return type->table == KVRT_ADDRESS_POINT(_ZTVN10__cxxabiv119__pointer_type_infoE);
}

/* What a handler of `target` type gets of the object of `type` at `object`: the object, a
   base subobject, or the address of the converted pointer; null when it does not catch it. */
static void *caught_as(struct kvrt_exception *exception, const struct kvrt_type_info *type, void *object,
                       const struct kvrt_type_info *target) {
  if (same_type(type, target)) return object;
  if (is_class(type) && is_class(target)) return __kvrt_public_base(type, object, target);
  if (is_pointer(type) && is_pointer(target)) {
    const struct kvrt_pointer_type_info *from = (const struct kvrt_pointer_type_info *)type;
    const struct kvrt_pointer_type_info *to = (const struct kvrt_pointer_type_info *)target;
    void *pointer = *(void **)object;
    /* A qualification conversion may add const and volatile, never drop them. */
    if (from->flags & ~to->flags) return 0;
    if (same_type(from->pointee, to->pointee) || same_name(to->pointee->name, "v")) return object;
    if (!pointer || !is_class(from->pointee) || !is_class(to->pointee)) return 0;
    exception->pointer_slot = __kvrt_public_base(from->pointee, pointer, to->pointee);
    return exception->pointer_slot ? &exception->pointer_slot : 0;
  }
  return 0;
}

/* The dispatch of a try block: the exception's control block when a handler of `target`
   type (of any type for null) catches it, else null. */
struct kvrt_exception *__kvrt_exception_match(const struct kvrt_type_info *target) {
  struct kvrt_exception *exception = in_flight;
  void *object;
  void *adjusted;
  if (!exception) return 0;
  object = exception + 1;
  adjusted = target ? caught_as(exception, exception->type, object, target) : object;
  if (!adjusted) return 0;
  exception->adjusted = adjusted;
  return exception;
}

void *__cxa_get_exception_ptr(void *block) { return ((struct kvrt_exception *)block)->adjusted; }

void *__cxa_begin_catch(void *block) {
  struct kvrt_exception *exception = (struct kvrt_exception *)block;
  if (exception == in_flight) {
    in_flight = exception->outer;
    exception->rethrown = 0;
  }
  if (!exception->handlers++) {
    exception->next_caught = caught;
    caught = exception;
  }
  return exception->adjusted;
}

void __cxa_end_catch(void) {
  struct kvrt_exception *exception = caught;
  if (!exception || --exception->handlers) return;
  caught = exception->next_caught;
  if (exception->rethrown) return;
  if (exception->destructor) exception->destructor(exception + 1);
  __cxa_free_exception(exception + 1);
}
