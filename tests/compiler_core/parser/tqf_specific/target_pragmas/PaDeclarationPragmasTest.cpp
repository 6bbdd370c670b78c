// The vectors a routine declaration takes: those of "#pragma vector", else the one "#pragma
// function" gave; both at once draw Pa026 and the vector pragma's list wins. The places
// "#pragma location" gives a variable, a register the target names among them.
#include "compiler_core/parser/tqf_specific/target_pragmas/PaDeclarationPragmas.h"

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaDefaultPragmas.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaRegisterNames.h"
#include "tests/compiler_core/parser/tqf/pragma/PragmaFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

enum : uint8_t { function_pragma = 24, location_pragma = 40, vector_pragma = 45 };

class RoutineVectors : public Pragmas {
protected:
  RoutineVectors() {
    expr_stack = nullptr;
    reset_operand_free_list();
    reset_pending_ref_free_list();
    expr_scan_settings = {};
    fe_console_hooks.rule_active = [](int32_t) { return false; };
    pa_reset_pragma_defaults();
    pa_enable_old_pragmas(true, false);
  }
  ~RoutineVectors() override {
    pa_reset_pragma_defaults();
    pa_set_register_names({});
    expr_stack = nullptr;
    fe_console_hooks.rule_active = nullptr;
  }

  // The vectors of a routine declared after the pragmas now pending.
  PaVectorList Declare() {
    entity_attribute_record declaration{};
    type_entry* type = alloc_type(tk_routine);
    zrn_function_object_type_processing(&type, &declaration);
    return declaration.target_set ? *static_cast<const PaVectorList*>(declaration.target_set) : PaVectorList{};
  }
  // The place a static variable declared after the pragmas now pending takes.
  location_record Place() {
    entity_attribute_record declaration{};
    type_entry* type = cached_integer_type(ik_int);
    pa_process_data_pragmas(&type, &declaration, 0);
    return declaration.location;
  }
  // Pending before the next declaration, as the pragma machinery leaves it.
  void Pend(pending_pragma* pragma) {
    pragma->next = static_cast<pending_pragma*>(scope_stack[scope_depth].curr_construct_pragmas);
    scope_stack[scope_depth].curr_construct_pragmas = pragma;
  }
};

TEST_F(RoutineVectors, TheVectorPragmaWinsOverTheFunctionPragmasVector) {
  PaFunctionAndMemoryPragma(Pragma(function_pragma, 1, "= [5]"), nullptr, nullptr);
  EXPECT_EQ(Reported(), Strings{});
  Pend(Pragma(vector_pragma, 2, "= 3"));
  EXPECT_EQ(Declare(), (PaVectorList{{3u, 0u}}));
  EXPECT_EQ(Reported(), Strings{"2: Warning[Pa026]"});
  // Without a vector pragma the function pragma's vector is the routine's only one.
  EXPECT_EQ(Declare(), (PaVectorList{{5u, 0u}}));
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(RoutineVectors, AVectorPragmaAloneGivesItsList) {
  Pend(Pragma(vector_pragma, 2, "= 3, 7"));
  EXPECT_EQ(Declare(), (PaVectorList{{3u, 0u}, {7u, 0u}}));
  EXPECT_EQ(Reported(), Strings{});
  EXPECT_EQ(Declare(), PaVectorList{});
}

// A name the target registered places the variable in that register; while any name is
// registered, a place that is none of the three kinds says a register name would do.
TEST_F(RoutineVectors, ARegisterTheTargetNamesIsAPlace) {
  pa_set_register_names({"XH", "YL"});
  ASSERT_TRUE(pa_has_register_names());
  location_record direct{};
  EXPECT_TRUE(pa_register_location("YLX", 2, &direct));
  EXPECT_EQ(direct.kind, lk_register);
  EXPECT_STREQ(direct.name, "YL");
  EXPECT_FALSE(pa_register_location("XL", 2, &direct));

  Pend(Pragma(location_pragma, 2, "= XH"));
  location_record placed = Place();
  EXPECT_EQ(placed.kind, lk_register);
  EXPECT_STREQ(placed.name, "XH");
  EXPECT_EQ(Reported(), Strings{});
  Pend(Pragma(location_pragma, 3, "= 1.5"));
  EXPECT_EQ(Place().kind, lk_none);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pa123]"});

  pa_set_register_names({});
  EXPECT_FALSE(pa_has_register_names());
  Pend(Pragma(location_pragma, 4, "= 1.5"));
  EXPECT_EQ(Place().kind, lk_none);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pa122]"});
  Pend(Pragma(location_pragma, 5, "= 0x100"));
  placed = Place();
  EXPECT_EQ(placed.kind, lk_absolute);
  EXPECT_EQ(placed.address, 0x100u);
}

}  // namespace
