// Typedef names repeated in one scope, size_t of the target's type, and labels entered on
// definition, on goto and as GNU local labels of a block.
#include "compiler_core/parser/tqf/decls/typedef_decls.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "tests/compiler_core/parser/tqf/decls/DeclFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class TypedefsAndLabels : public DeclFixture {
protected:
  // Declares the typedef named at the current token with `type`; its symbol.
  symbol_entry* Typedef(type_entry* type) {
    decl_parse_state state;
    init_decl_parse_state(&state, curr_token.start);
    state.declared_type = state.specifier_type = type;
    id_locator locator = curr_token.locator;
    locator.position = curr_token.start;
    decl_typedef(&locator, &state, nullptr, nullptr);
    get_token();
    return state.entity;
  }
  static routine_entry* OpenFunction() {
    routine_entry* routine = alloc_routine();
    routine->header.name = "f";
    push_scope_of_kind(sk_function_body, -1, nullptr, routine);
    return routine;
  }
};

TEST_F(TypedefsAndLabels, ACTypedefRepeatedWithTheSameTypeIsReusedWithAWarning) {
  for (bool strict : {false, true}) {
    SCOPED_TRACE(strict);
    strict_mode = strict;
    Read("T T U");
    symbol_entry* first = Typedef(cached_integer_type(ik_int));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, sk_type);
    EXPECT_EQ(Describe(first->value.type->typeref.referenced_type), "int");
    symbol_entry* again = Typedef(cached_integer_type(ik_int));
    EXPECT_EQ(again, first);
    EXPECT_EQ(Reported(), Strings{strict ? "1: Error[Pe301]" : "1: Warning[Pe301]"});
    Typedef(cached_integer_type(ik_long));
    EXPECT_EQ(Reported(), Strings{});
  }
  strict_mode = false;
}

TEST_F(TypedefsAndLabels, SizeTOfTheTargetsTypeIsAccepted) {
  target_config.size_t_int_kind = ik_unsigned_int;
  Read("size_t");
  Typedef(cached_integer_type(ik_unsigned_int));
  EXPECT_EQ(Reported(), Strings{});
  target_config = {};
}

TEST_F(TypedefsAndLabels, LabelsAreEnteredOnFirstMention) {
  Read("L\nL\nM");
  OpenFunction();
  source_position goto_position = curr_token.start;
  label_entry* by_goto = label_symbol_for(false, false);
  ASSERT_NE(by_goto, nullptr);
  symbol_entry* symbol = by_goto->header.symbol;
  EXPECT_EQ(symbol->position.seq, goto_position.seq);
  // The goto is recorded as a reference, the definition as the label's defining declaration.
  EXPECT_EQ(symbol->flags_a & (sfa_referenced | sfa_defined), sfa_referenced);
  source_position definition_position = curr_token.start;
  label_entry* defined = label_symbol_for(true, false);
  EXPECT_EQ(defined, by_goto);
  EXPECT_EQ(symbol->position.seq, definition_position.seq);
  EXPECT_TRUE(symbol->flags_a & sfa_defined);
  EXPECT_NE(symbol->sequence_number, 0);
  label_entry* other = label_symbol_for(true, false);
  EXPECT_NE(other, defined);
  std::vector<label_entry*> labels;
  for (label_entry* label = curr_function_il_scope->labels; label; label = label->next) labels.push_back(label);
  EXPECT_EQ(labels, std::vector<label_entry*>({defined, other}));
  EXPECT_EQ(Reported(), Strings{});
  // The function body stays open: closing it reports the labels that no statement defined.
}

TEST_F(TypedefsAndLabels, LocalLabelsBelongToTheirBlock) {
  Read("L L ;");
  OpenFunction();
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  label_entry* local = label_symbol_for(false, true);
  EXPECT_TRUE(local->flags & lf_local_label);
  // Declared, not defined: only a definition may define it.
  EXPECT_NE(local->header.symbol->sequence_number, 0);
  EXPECT_FALSE(local->header.symbol->flags_a & sfa_defined);
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  label_entry* inner = label_symbol_for(false, true);  // an inner block may declare its own
  EXPECT_NE(inner, local);
  EXPECT_EQ(Reported(), Strings{});
  label_symbol_for(false, false);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe040]"});
}

}  // namespace
