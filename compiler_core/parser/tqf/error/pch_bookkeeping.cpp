/* The precompiled-header bookkeeping of a compilation without precompiled headers. */
#include "compiler_core/parser/tqf/error/pch_bookkeeping.h"

#include "compiler_core/parser/tqf/error/diag_services.h"

namespace {

constexpr size_t max_saved_variable_tables = 64;

size_t saved_variable_tables = 0;

}  // namespace

bool pch_messages_off = false;

// The table itself is not kept: both parameters are unnamed, and a call only moves the count.
void register_pch_saved_variables(const pch_saved_variable*, size_t) {
  // Tested before the increment, so the 64th table is still accepted and the 65th stops the
  // compilation.
  if (saved_variable_tables == max_saved_variable_tables)
    assertion_failed("register_pch_saved_variables:", "too many saved variable lists");
  ++saved_variable_tables;
}

size_t pch_saved_variable_table_count() { return saved_variable_tables; }

void pch_pre_init() { saved_variable_tables = 0; }

bool precompiled_header_in_use() { return false; }

bool precompiled_header_loaded() { return false; }
