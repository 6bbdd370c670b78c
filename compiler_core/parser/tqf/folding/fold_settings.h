/* The settings and outside answers that constant folding reads: the front-end switches that
   decide how shifts, floating division and pointer offsets fold, and what folding asks of the
   target adapter and the template machinery, which are built later. Each of
   those installs its answers in `fold_hooks`; a question asked before then stops the
   compilation naming the missing service. */
#pragma once

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

struct fold_settings_record {
  /* Right shifts of signed values copy the sign bit (on by default). */
  bool signed_right_shift_is_arithmetic;
  /* A shift count not below the width counts modulo the width (off by default). */
  bool shift_counts_wrap;
  /* Floating division by zero folds to an infinity or a NaN (on by default). */
  bool float_division_by_zero_allowed;
  /* The integer kind of pointer offsets and differences: the kind of ptrdiff_t. */
  uint8_t pointer_offset_int_kind;
  /* The severity of strict-mode messages: an error with "strict", a warning with
     "strict_warnings". */
  diag_severity strict_mode_severity;
};

extern fold_settings_record fold_settings;

/* The defaults of a compilation, before the adapter applies the target's choices. */
void reset_fold_settings();

/* 4 outside strict mode, the strict-mode severity in it. */
diag_severity warning_or_strict_severity();
/* GNU C or GNU C++ compatibility. */
bool gnu_mode();

/* The target's verdict on converting a value of one pointer (or integer) type to another:
   refused, as is, or any other answer: allowed with a change of representation. */
enum memory_conversion_answer : uint8_t {
  mca_refused = 0,
  mca_as_is = 1,
};

struct fold_hook_table {
  /* Template machinery: whether dependence checks of result types apply now. Asked in C++
     mode only. */
  bool (*dependence_checks_wanted)();
  /* Target adapter: the conversion of a pointer (or integer) type to another type. */
  uint8_t (*memory_attribute_conversion)(type_entry* from, type_entry* to);
  /* Expressions: whether a value of the first type converts implicitly to the second. */
  bool (*converts_implicitly)(type_entry* from, type_entry* to);
};

extern fold_hook_table fold_hooks;

bool fold_dependence_checks_wanted();
bool fold_type_is_template_dependent(type_entry* type);
uint8_t fold_memory_attribute_conversion(type_entry* from, type_entry* to);
bool fold_converts_implicitly(type_entry* from, type_entry* to);
/* Whether the memory attributes of two pointer types let one convert to the other as is. */
bool fold_memory_attributes_compatible(type_entry* from, type_entry* to);
/* Whether a variable or routine is weak: its address is then not known at translation time. */
bool fold_entity_is_weak(void* entity, bool is_routine);
