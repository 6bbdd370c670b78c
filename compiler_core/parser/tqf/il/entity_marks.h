/* The flag bits of variables and routines that expression building, lifetimes and routine
   utilities set and read. The declaration modules own these bytes; until they settle them,
   the bits are kept here in one place. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

/* Variables: flags[0] the address-taken byte. */
inline constexpr uint8_t vf0_address_taken = 0x80;
/* flags[1]: set with the address taken when either companion bit below is set. */
inline constexpr uint8_t vf1_address_exposed = 0x40;
inline constexpr uint8_t vf1_companion = 0x01;
inline constexpr uint8_t vf2_companion = 0x01;
/* flags[3]: the object's type has a destructor to run; a variable-length array whose storage
   is allocated at run time. */
inline constexpr uint8_t vf3_needs_destruction = 0x01;
inline constexpr uint8_t vf3_runtime_storage = 0x20;

/* The template-instance bits that a variable's origin marks and a routine's symbol marks share
   (only template instantiation sets them): an instance of a template (a static data member of a
   class template's instance, a routine of a template), whether its definition has been
   instantiated, and whether that was because the unit used it (an instance defined without
   that bit was instantiated explicitly). */
enum instance_mark : uint8_t {
  im_template_instance = 0x01,
  im_instance_defined = 0x02,
  im_implicit_instance = 0x04,
};

inline bool instance_defined_explicitly(uint8_t marks) {
  return (marks & im_instance_defined) && !(marks & im_implicit_instance);
}
/* An instance whose definition has not been instantiated (yet). */
inline bool instance_pending(uint8_t marks) { return (marks & im_template_instance) && !(marks & im_instance_defined); }

/* Variables: where the object comes from, for the back end's questions whether it may drop an
   unused definition and whether the object is ordinary data (variable_entry::origin_marks). The
   low three bits are the instance marks above. */
enum variable_origin_mark : uint8_t {
  /* A static whose storage and name the compiler gave: a local static moved out of its
     routine, or an object the initialization lowering made (a guard, a copy). */
  vom_lowering_static = 0x08,
  /* Defined by every unit that needs it, so that an unused one may go although external and
     the program keeps one copy: a type descriptor or its name, a class's tables when no key
     function assigns them to one unit. */
  vom_defined_where_used = 0x10,
  /* The lowering implements the reference as a pointer: the variable's type is that pointer. */
  vom_reference_as_pointer = 0x20,
};

inline bool has_origin_mark(const variable_entry* variable, uint8_t mark) { return variable->origin_marks & mark; }

/* Classes (class_flags[0], among the summary of the members): a mutable member of its own, of
   a member or of a base, so that a const object of the class may still be written. */
inline constexpr uint8_t cf1_has_mutable_member = 0x08;

/* Routines: flags[0] bit 7 is the inline flag, bit 5 "noinline"; flags[2] the address-taken,
   body and definition marks. */
inline constexpr uint8_t rf0_inline = 0x80;
inline constexpr uint8_t rf0_noinline = 0x20;
/* The body holds a try statement (its exception region starts and ends with the body). */
inline constexpr uint8_t rf0_contains_try_blocks = 0x08;
/* Bit 6 goes with the inline flag (clearing that clears it; a noinline routine must not have
   it): the routine needs a companion. The back end makes the body's code in a routine of its
   own, the companion (marked so), and the routine itself becomes a function passing its
   parameters on to it. No code is made for a routine whose generation is suppressed (flags[3]). */
inline constexpr uint8_t rf0_needs_companion = 0x40;
inline constexpr uint8_t rf0_companion = 0x10;
inline constexpr uint8_t rf3_generation_suppressed = 0x08;
/* flags[1]: an inline definition that is not the routine's external definition. */
inline constexpr uint8_t rf1_inline_definition_only = 0x01;
inline constexpr uint8_t rf2_address_taken = 0x01;
inline constexpr uint8_t rf2_has_body = 0x02;
inline constexpr uint8_t rf2_second_definition = 0x04;
inline constexpr uint8_t rf2_body_processed = 0x08;

/* Labels: the address-taken bit, and a GNU local label (`__label__`) of a block. */
inline constexpr uint8_t lf_address_taken = 0x02;
inline constexpr uint8_t lf_local_label = 0x04;

/* Statements: flags bit 5, a pragma bound to the statement is recorded in the IL. */
inline constexpr uint8_t stmf_has_pragmas = 0x20;

inline bool variable_needs_destruction(const variable_entry* variable) {
  return variable && (variable->flags[3] & vf3_needs_destruction);
}

/* Fields: a mutable member keeps its constness out of selections through const objects. */
inline constexpr uint8_t ff_mutable = 0x10;
/* Unnamed bit fields are skipped by initialization unless they take an initializer. */
inline constexpr uint8_t ff_unnamed_bit_field = 0x01;
inline constexpr uint8_t ff_takes_initializer = 0x02;
/* A bit field, and one whose values are signed. */
inline constexpr uint8_t ff_bit_field = 0x04;
inline constexpr uint8_t ff_signed_bit_field = 0x08;
/* The unnamed field of an anonymous struct or union member, through which its members are
   reached. */
inline constexpr uint8_t ff_anonymous_member = 0x80;

/* Routines, routine types and typedefs: the marks the back end asks of them. */
/* routine_entry::symbol_marks. The low three bits are the instance marks above. A routine the
   run time calls back through a plain routine pointer (a constructor, destructor or allocation
   function handed to an array routine), so it must be callable as an ordinary routine. A
   routine the compiler declared for its own calls as one that never throws. An instance a
   pragma asked to be instantiated in this unit. A routine the back end is told of on the
   compiler's own account: declared for calls the compiler makes (run-time routines, the
   optimizer's), or named by a pragma entry of the IL. */
inline constexpr uint8_t rmk_called_by_runtime = 0x08;
inline constexpr uint8_t rmk_declared_nothrow = 0x10;
inline constexpr uint8_t rmk_instantiation_requested = 0x20;
inline constexpr uint8_t rmk_declared_for_back_end = 0x40;

/* il_scope::instance_flags: the scope of a class instance whose members are all instantiated (an
   explicit instantiation of the class). Only template instantiation sets it. */
inline constexpr uint8_t sif_members_instantiated = 0x01;
