// asm statements in function bodies, GNU C: the extended operand lists with their sections,
// constraint modifiers, matching constraints, the operand limit and the template's symbolic
// references, and the asm entry the statement keeps.
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/statements/asm_statement.h"
#include "compiler_core/parser/tqf/statements/extended_asm.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "tests/compiler_core/parser/tqf/decls/EntityFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Parses GNU C asm statements and declarations from source text and checks either the diagnostics
// or the asm entry that results. Messages wraps statements in a function and returns what was
// reported; Entry parses the same way, then finds the asm entry in the body; Operands turns its
// operand list into a string that tables can compare. The parser reaches function bodies, the
// target's constraint check and type comparison through global hooks, which the constructor
// installs before any parsing and the destructor clears or restores.
class AsmStatements : public EntityFixture {
protected:
  AsmStatements() : savedCheck_(pa_check_asm_constraint) {
    declaration_services.function_definition = function_definition;
    statements_one_time_init();
    extasm_one_time_init();
    statements_init_for_compilation();
    reset_structured_statement_stack();
    // The target takes every letter but "x", and every register name but "nonesuch".
    pa_check_asm_constraint = [](type_entry*, const char* constraint, const source_position*, bool is_clobber) {
      // True means the target accepts the constraint or register name. The same hook serves both,
      // and is_clobber tells which single text is refused.
      return std::strcmp(constraint, is_clobber ? "nonesuch" : "x") != 0;
    };
    fe_adapter_hooks.entity_has_current_pragma_attribute = [](routine_entry*) { return false; };
    install_type_identity_answers();
    conversion_hooks.is_null_pointer_constant = [](expr_node* node) {
      return node && node->kind == enk_constant && is_null_pointer_constant(node->constant);
    };
    pending_ref_hooks.record_symbol_reference_full = [](uint32_t, uint8_t, void*, uint32_t, const source_position*) {};
  }
  ~AsmStatements() override {
    pa_check_asm_constraint = savedCheck_;
    pending_ref_hooks = {};
    conversion_hooks.is_null_pointer_constant = nullptr;
    fe_unit_hooks.identical_types = nullptr;
    fe_unit_hooks.compatible_types = nullptr;
  }

  // The messages of one GNU C function holding the statements.
  Strings Messages(const std::string& statements) {
    // Everything stands on one source line, so each expected message starts with "1:". The last
    // argument turns on GNU C, and the one before it leaves C99 off.
    return Unit("int a, b, c; void f(void) { " + statements + " }", ld_ansi_c, false, true);
  }

  // The asm entry of a function body's only statement.
  asm_entry* Entry(const std::string& statement) {
    // The messages are dropped here; a test that cares about them calls Messages itself.
    Messages(statement);
    il_scope* body = routine_scope(RoutineOf("f"));
    auto block = body->statement;
    for (auto s = static_cast<statement_entry*>(block->part_a); s; s = s->next)
      if (s->kind == stmk_asm) return static_cast<asm_entry*>(s->part_a);
    // Null means the body holds no asm statement at its top level, so callers assert before they
    // read the entry.
    return nullptr;
  }

  // Writes each operand as constraint/flags, separated by spaces. The flags add up: 1 for an
  // operand that is read, 2 for one that is written, 4 for "&". Thus "+r" gives r/3 and "=&r"
  // gives r/6; the modifiers themselves are gone from the constraint text.
  static std::string Operands(const asm_entry* entry) {
    std::string text;
    for (const asm_operand_entry* operand = entry->operands; operand; operand = operand->next) {
      if (!text.empty()) text += " ";
      text += std::string(operand->constraint ? operand->constraint : "-") + "/" + std::to_string(operand->byte);
      // A matching constraint holds the index of the operand it names, counted from 0, and a
      // negative value means there is none. An input tied to operand 0 reads r/1=0.
      if (operand->minus_one >= 0) text += "=" + std::to_string(operand->minus_one);
      // A clobber has no expression, which is what tells it apart from an input with the same
      // flags.
      if (!operand->expression) text += "(clobber)";
    }
    return text;
  }

private:
  bool (*savedCheck_)(type_entry*, const char*, const source_position*, bool);
};

// The token "::" must count as two colons: in the fourth row it ends the outputs and leaves the
// inputs empty, so "memory" lands among the clobbers. The last row shows that an asm without any
// operands still gets a "memory" clobber.
TEST_F(AsmStatements, SectionsFollowTheirColons) {
  struct Case {
    const char* statement;
    const char* operands;
  } cases[] = {
      {R"(asm("x" : "=r"(a) : "r"(b) : "memory");)", "r/2 r/1 memory/1(clobber)"},
      {R"(asm("x" :: "r"(b));)", "r/1"},
      {R"(asm("x" :: : "memory");)", "memory/1(clobber)"},
      {R"(asm("x" : "=r"(a) :: "memory");)", "r/2 memory/1(clobber)"},
      {R"(asm("x" : "=&r"(a), "+r"(c));)", "r/6 r/3"},
      {R"(asm("nop");)", "memory/1(clobber)"},
  };
  for (const Case& c : cases) {
    asm_entry* entry = Entry(c.statement);
    ASSERT_NE(entry, nullptr) << c.statement;
    EXPECT_EQ(Operands(entry), c.operands) << c.statement;
  }
}

// Each row breaks one rule. "=" and "&" are refused on an input, an output needs "=" or "+", and a
// modifier needs a letter after it. A matching number must be the whole constraint and name an
// output: "1" fails with one output, whose index is 0, and "0x" fails for the trailing letter. The
// "x" row expects no message, because the parser adds none of its own when the target hook refuses
// a constraint.
TEST_F(AsmStatements, ConstraintRulesReportWhatTheyRefuse) {
  struct Case {
    const char* statement;
    Strings messages;
  } cases[] = {
      {R"(asm("x" : "=r"(a) : "r"(b) : "memory" : "cc");)", {"1: Error[Pe1126]"}},
      {R"(asm("x" : : "&r"(b));)", {"1: Error[Pe1124]"}},
      {R"(asm("x" : : "=r"(b));)", {"1: Error[Pe1124]"}},
      {R"(asm("x" : "r"(a));)", {"1: Error[Pe1123]"}},
      {R"(asm("x" : : "="(b));)", {"1: Error[Pe1122]"}},
      {R"(asm("x" : : "?r"(b));)", {"1: Warning[Pe1119]"}},
      {R"(asm("x" : : : "memory", "memory");)", {"1: Warning[Pe1129]"}},
      {R"(asm("x" : "=r"(a) : "1"(b));)", {"1: Error[Pe1415]"}},
      {R"(asm("x" : "=r"(a) : "0x"(b));)", {"1: Error[Pe1415]"}},
      {R"(asm("x" : "=r"(a) : "[out]"(b));)", {"1: Error[Pe1414]"}},
      {R"(asm("%[nowhere]" : "=r"(a));)", {"1: Error[Pe1414]"}},
      {R"(asm("x" : : "x"(b));)", {}},
      {R"(asm("x" : "=r"(a), );)", {"1: Error[Pe1133]"}},
      {R"(asm("x" : "=r"(a + 1));)", {"1: Error[Pe137]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Messages(c.statement), c.messages) << c.statement;
}

TEST_F(AsmStatements, MatchingConstraintsTakeTheTextOfTheOperandTheyName) {
  asm_entry* entry = Entry(R"(asm("%[out]" : [out] "=r"(a) : "0"(b), "[out]"(c));)");
  ASSERT_NE(entry, nullptr);
  // "0" and "[out]" both resolve to index 0 and take over the text "r", but the inputs keep flag 1
  // instead of the output's 2.
  EXPECT_EQ(Operands(entry), "r/2 r/1=0 r/1=0");
  EXPECT_STREQ(asm_operand_name(entry->operands), "out");
}

// The limit is 30, with "+" counted as an output and an input: 15 * 2 = 30 and 14 * 2 + 2 = 30
// pass, while 15 * 2 + 1 = 31 is refused. At 33 there is still a single message.
TEST_F(AsmStatements, APlusOperandCountsTwiceTowardTheLimit) {
  // Builds the statement from the two counts; operands(2, 1) gives asm("x" : "+r"(a), "+r"(a) :
  // "r"(b)); and a count of 0 leaves its section empty.
  auto operands = [](int plus, int plain) {
    std::string text = R"(asm("x" : )";
    for (int i = 0; i < plus; ++i) text += std::string(i ? ", " : "") + "\"+r\"(a)";
    text += " : ";
    for (int i = 0; i < plain; ++i) text += std::string(i ? ", " : "") + "\"r\"(b)";
    return text + ");";
  };
  EXPECT_EQ(Messages(operands(15, 0)), Strings{});
  EXPECT_EQ(Messages(operands(14, 2)), Strings{});
  EXPECT_EQ(Messages(operands(15, 1)), Strings{"1: Error[Pe1125]"});
  EXPECT_EQ(Messages(operands(15, 3)), Strings{"1: Error[Pe1125]"}) << "reported once";
}

// An asm declaration outside functions joins the file scope's asm entries in order, volatile,
// with the "memory" clobber and no operands; a faulty one is reported and the unit goes on.
TEST_F(AsmStatements, AsmDeclarationsOutsideFunctionsJoinTheFileScope) {
  EXPECT_EQ(Unit(R"(asm("nop"); int x; asm("rim"); int y;)", ld_ansi_c, false, true), Strings{});
  std::vector<std::string> texts;
  for (asm_entry* entry = il_header.file_scope->asm_entries; entry; entry = entry->next) {
    texts.emplace_back(entry->text->string.bytes);
    // The source never says volatile; an asm at file scope is marked so anyway.
    EXPECT_TRUE(entry->flags & asm_volatile);
    EXPECT_FALSE(entry->flags & asm_has_operands);
    EXPECT_EQ(Operands(entry), "memory/1(clobber)");
  }
  EXPECT_EQ(texts, (Strings{"nop", "rim"}));
  EXPECT_EQ(Unit(R"(asm(1); int z;)", ld_ansi_c, false, true), Strings{"1: Error[Pe194]"});
  EXPECT_NE(VariableOf("z"), nullptr);
}

}  // namespace
