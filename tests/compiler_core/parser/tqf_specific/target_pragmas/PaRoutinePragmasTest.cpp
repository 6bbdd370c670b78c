// The routine pragmas for the back end: the effect bits function_effects sets, the category of
// call_graph_root, the library variants a routine provides or requires by default, a
// variable's requirement override, and the refusal of each on the wrong declaration.
#include "compiler_core/parser/tqf_specific/target_pragmas/PaRoutinePragmas.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/parser/tqf/pragma/PragmaFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

enum : uint8_t {
  library_provides = 68,
  requirement_override = 69,
  default_requirements = 70,
  function_effects = 71,
  call_graph_root = 73,
};

class RoutinePragmas : public Pragmas {
protected:
  // The entries come from member initializers, which run before this body, so the symbols can be
  // tied to them here. The expression state is global and is reset for each test, and the hook
  // answers that no rule is active.
  RoutinePragmas() {
    expr_stack = nullptr;
    reset_operand_free_list();
    reset_pending_ref_free_list();
    expr_scan_settings = {};
    fe_console_hooks.rule_active = [](int32_t) { return false; };
    routine_symbol.kind = sk_routine;
    routine_symbol.value.routine = routine;
    variable_symbol.kind = sk_variable;
    variable_symbol.value.variable = variable;
  }
  // The hook and the expression stack outlive the fixture, so they are put back for the next test.
  ~RoutinePragmas() override {
    expr_stack = nullptr;
    fe_console_hooks.rule_active = nullptr;
  }

  void Bind(uint8_t kind, const std::string& arguments, symbol_entry* entity) {
    PaLibraryPragma(Pragma(kind, 2, arguments + "\n"), entity, nullptr);
  }

  routine_entry* routine = alloc_routine();
  variable_entry* variable = alloc_variable(3);
  symbol_entry routine_symbol{};
  symbol_entry variable_symbol{};
};

TEST_F(RoutinePragmas, EffectsSetTheirBits) {
  Bind(function_effects, "= no_read(1, 2), returns 0", &routine_symbol);
  // Parameter n of no_read takes bit n + 4: 1 gives 0x20 and 2 gives 0x40, together 0x60.
  EXPECT_EQ(routine->effects[0], 0x60);
  EXPECT_EQ(routine->effects[1], 0x00);
  Bind(function_effects, "= no_write(1, 3), no_state, no_errno, returns 2", &routine_symbol);
  // Parameter n of no_write takes bit n - 1, so 1 and 3 give 0x01 | 0x04 = 0x05. The shift binds
  // tighter than the bitwise or, so only the 2 is moved into the returned-parameter field.
  EXPECT_EQ(routine->effects[1], 0x05 | pa_effect_no_state | pa_effect_no_errno | 2 << pa_effect_returns_shift);
  // A number of no parameter leaves the returned parameter unsaid.
  Bind(function_effects, "= returns 9", &routine_symbol);
  EXPECT_EQ(routine->effects[1] >> pa_effect_returns_shift, 0);
  EXPECT_EQ(Reported(), Strings{});
  Bind(function_effects, "= no_read 1", &routine_symbol);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe125]"});
}

TEST_F(RoutinePragmas, ACallGraphRootHasACategory) {
  Bind(call_graph_root, "", &routine_symbol);
  // Without an argument the category is an empty string, not a null pointer.
  EXPECT_STREQ(routine->call_graph_root, "");
  Bind(call_graph_root, "= \"interrupt\"", &routine_symbol);
  EXPECT_STREQ(routine->call_graph_root, "interrupt");
  Bind(call_graph_root, "= interrupt", &routine_symbol);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe1038]"});
}

TEST_F(RoutinePragmas, OnlyRoutinesTakeThem) {
  Bind(function_effects, "= no_state", &variable_symbol);
  // A null entity is accepted as input and refused with the same warning as a variable.
  Bind(call_graph_root, "", nullptr);
  EXPECT_EQ(Reported(), (Strings{"2: Warning[Pa065]", "2: Warning[Pa065]"}));
}

// A routine provides a variant of a library routine, or requires one by default: the name and
// the words of the variant; the back end asks for one kind and finds only that one.
TEST_F(RoutinePragmas, LibraryVariantsOfARoutine) {
  using Words = RequirementValueSet::Values;
  PaFunctionSymbolTQF* symbol = FunctionSymbolFor(routine);
  Bind(library_provides, "_Printf = floats, widths", &routine_symbol);
  const PaLibraryAnnotation* provided = symbol->LibraryAnnotation(PaLibraryAnnotation::kProvides);
  ASSERT_NE(provided, nullptr);
  EXPECT_EQ(provided->name, "_Printf");
  EXPECT_EQ(provided->words.GetValues(), (Words{"floats", "widths"}));
  EXPECT_EQ(symbol->LibraryAnnotation(PaLibraryAnnotation::kDefaultRequirements), nullptr);

  Bind(default_requirements, "_Scanf = flags", &routine_symbol);
  EXPECT_EQ(symbol->LibraryAnnotation(PaLibraryAnnotation::kProvides), nullptr);
  const PaLibraryAnnotation* defaults = symbol->LibraryAnnotation(PaLibraryAnnotation::kDefaultRequirements);
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults->name, "_Scanf");
  EXPECT_EQ(Reported(), Strings{});

  Bind(requirement_override, "_Printf = widths", &variable_symbol);
  const PaLibraryAnnotation* override = VariableSymbolFor(variable)->RequirementOverride();
  ASSERT_NE(override, nullptr);
  EXPECT_EQ(override->words.GetValues(), (Words{"widths"}));
  EXPECT_EQ(Reported(), Strings{});

  // Three refusals in order: an override on a routine, a provided variant on a variable, and a
  // missing equals sign. The first two have warnings of their own, while the last is an error in
  // the text.
  Bind(requirement_override, "_Printf = widths", &routine_symbol);
  Bind(library_provides, "_Printf = flags", &variable_symbol);
  Bind(library_provides, "_Printf flags", &routine_symbol);
  EXPECT_EQ(Reported(), (Strings{"2: Warning[Pe607]", "2: Warning[Pa065]", "1: Error[Pe702]"}));
}

}  // namespace
