// goirc's test targets: the STM8 control with some of its answers changed, so that what the
// STM8 control declines can be seen and checked on C sources.
// - bit fields: every bit-field read is read directly and fields of several bits are allowed
//   (target flag 12);
// - rewrites: every conditional the optimizer offers is wanted, every post-increment,
//   post-decrement and update access it asks about is performed, and every call may move
//   into the call that reads its result;
// - unrolling: loops may be unrolled up to 4 times, which the STM8 chip limit of 1 never
//   allows without a #pragma unroll, and trip counts are widened up to 32 bits;
// - load promotion: the unrolling target, whose controller also lets two loads of a loop
//   with a run-time trip count be read a round ahead, which the STM8 controller never does;
// - exit compares: a loop of constant trip count may leave on a compare of an induction
//   variable with its value at the exit (optimizer flag 15);
// - shifts: every multiplication, division and remainder by a power of two may become shifts,
//   the signed ones included, which the STM8 control keeps as calls;
// - switch bytes: switches are advised to select on a byte, which the STM8 control never
//   advises;
// - address ranges: nearby addresses are rewritten to share a base before global CSE
//   (program-wide flag 14), constant addresses included, with indexed accesses reaching
//   offsets up to 8;
// - widening: narrow locals may be widened to 4 bytes where that saves conversions
//   (optimizer flag 30);
// - scalar promotion: the values of statics and globals may be kept in temporaries (optimizer
//   flag 26, which also lets the static-data phase make a function's statics its own);
// - misaligned: accesses that may miss their type's alignment are rewritten into ones the
//   target can make (program-wide flag 13), in the target's byte order, with the generic
//   answers: integers joined from bytes by shifts, anything else copied by a byte loop. Every
//   STM8 type aligns at 1, so a source shows the pass at work with a type that an attribute
//   aligns at 2 inside a packed structure;
// - block copy: the block-copy routine, which the STM8 control does not name, is the source's
//   own routine "__block_copy" (destination, source, count), defined before its callers.
#pragma once

enum class GoIrTestTarget { stm8, bit_fields, rewrites, unrolling, load_promotion, exit_compares, block_copy, shifts, switch_bytes, address_ranges, widening, scalar_promotion, misaligned };

// Puts the test target in place of the STM8 control the setup installed.
void GoIrInstallTestTarget(GoIrTestTarget target);
