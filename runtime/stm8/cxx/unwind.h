/* What the throw and catch routines share with the unwinder's entries in assembler: the
   header in front of each exception object, the state the entries leave, and the records the
   compiler writes for every call an exception may pass (section ".exc_sites").

   A record: its size; the calling function's return-address bytes (bits 0-6) and whether the
   call has a landing (bit 7); the call's return address and its landing, as wide as a code
   address; the bytes from SP after the call up to the function's CFA (its caller's SP before
   the call to it), and from SP in the function's body up to the CFA; then, from the cell just
   below the return address downwards, the virtual register byte each cell saved holds
   (0xFF: none). */
#ifndef KVRT_UNWIND_H
#define KVRT_UNWIND_H

#include "cxxrt.h"
#include "typeinfo.h"

/* A code address: as wide as a function's, 2 bytes in the small code model, else 3. */
#define KVRT_CODE_BYTES ((unsigned char)sizeof(kvrt_table_entry))

#define KVRT_SITE_SIZE 0
#define KVRT_SITE_FLAGS 1
#define KVRT_SITE_RETURN 2
#define KVRT_SITE_LANDING (2 + KVRT_CODE_BYTES)
#define KVRT_SITE_DEPTH (2 + 2 * KVRT_CODE_BYTES)
#define KVRT_SITE_BODY (4 + 2 * KVRT_CODE_BYTES)
#define KVRT_SITE_CELLS (6 + 2 * KVRT_CODE_BYTES)
#define KVRT_SITE_HAS_LANDING 0x80
#define KVRT_CELL_NONE 0xFF

struct kvrt_exception {
  const struct kvrt_type_info *type;
  kvrt_object_routine destructor;
  struct kvrt_exception *next_caught;
  unsigned char handlers;
  unsigned char rethrown;
  void *adjusted;      /* what a handler of the matched type gets */
  void *pointer_slot;  /* a thrown pointer converted to the pointer a handler catches */
  struct kvrt_exception *outer; /* the one on its way when this one was thrown, or null */
  unsigned char *landed_sp;     /* SP of the frame whose landing it entered last */
};

/* Set by the entries: SP when they were entered, and ?b0-?b15 as they were then; the unwinder
   rebuilds the callee-saved bytes in the copy as it leaves each frame. */
extern unsigned char *__kvrt_unwind_sp;
extern unsigned char __kvrt_unwind_cells[16];

/* Read by the landing entry: the SP and the address of the landing, and the control block it
   finds in X. */
extern unsigned char *__kvrt_land_sp;
extern unsigned char __kvrt_land_address[KVRT_CODE_BYTES];
extern struct kvrt_exception *__kvrt_land_block;

/* The bounds of the records, from the linker. */
extern KVRT_NEAR const unsigned char *const __kvrt_exception_sites[2];

void *__cxa_allocate_exception(size_t size);
/* The spare block alone: for std::bad_alloc, whose heap is full. */
void *__kvrt_allocate_spare_exception(size_t size);
/* The throw behind __cxa_throw's entry, and the library's own throws of std::bad_alloc,
   std::bad_cast and std::bad_typeid behind theirs. */
void __kvrt_throw(void *object, const struct kvrt_type_info *type, kvrt_object_routine destructor);
void __kvrt_bad_alloc(void);
void __kvrt_bad_cast(void);
void __kvrt_bad_typeid(void);

/* Restores ?b8-?b15 from the copy, SP, X from the block and jumps to the landing. */
void __kvrt_land(void);

/* The unique public base subobject of `target` type in the object of class `type`, or null. */
void *__kvrt_public_base(const struct kvrt_type_info *type, const void *object,
                         const struct kvrt_type_info *target);

#endif
