/* Returns and jumps out of GNU statement expressions: such an exit leaves the full expression
   the statement expression is part of, whose temporaries built before it must be destroyed
   there. Which of them are built depends on the evaluation so far: each then carries a flag its
   construction sets. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/lower_il/pending_destructions.h"

#include <span>
#include <vector>

/* The returns, and the jumps to labels outside, in the statement expressions of the full
   expression that `walk` searches from `root`. */
std::vector<statement_entry*> statement_expression_exits(void (*walk)(traversal_block*, void*), void* root);

/* Whether `statement` is in the tree of `construction` (in one of its statement expressions). */
bool holds_statement(expr_node* construction, statement_entry* statement);

/* Before each exit (after a returned value is kept), the temporaries built, the newest first,
   each flag cleared before its destruction (an exception the destructor throws finds it
   destroyed); every one of them is flagged. One whose construction (of `constructions`, the
   nodes of `built` in its order) holds the exit is not built yet there (the call ending a
   statement expression builds it, or the statement expression is one of its arguments). */
void destroy_before_exits(const std::vector<statement_entry*>& exits, std::span<const pending_destruction> built,
                          std::span<expr_node* const> constructions);
