// The needed flags at the end of the file scope: which variables and routines the unit must
// emit, a needed variable's initializer followed now although it was marked needed before,
// what the target places itself or keeps unused, and the removal of the rest by the wrap-up that follows.
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/unneeded_entries.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "tests/compiler_core/parser/tqf/il_walk/NeededMarkingFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Fills the file scope with variables and routines, sets the needed flags for it and checks which
// entities are marked or survive removal. The marking pass asks two hooks about variables, and
// here they answer by name alone. The hooks are globals, so the destructor clears them for later
// tests.
class NeededAtEndOfFile : public NeededMarking {
protected:
  NeededAtEndOfFile() {
    fe_adapter_hooks.entity_kind_check = [](variable_entry* variable) {
      return std::string(variable->header.name) == "placed";
    };
    fe_adapter_hooks.variable_is_kept = [](variable_entry* variable) {
      return std::string(variable->header.name) == "kept_static";
    };
  }
  ~NeededAtEndOfFile() override {
    fe_adapter_hooks.entity_kind_check = nullptr;
    fe_adapter_hooks.variable_is_kept = nullptr;
  }

  // Appending keeps the order of the calls, which is the order the name lists are compared in.
  static variable_entry* FileVariable(const char* name, uint8_t storage) {
    variable_entry* variable = Variable(name, cached_integer_type(ik_int));
    variable->storage_kind = storage;
    Append(il_header.file_scope->variables, variable);
    return variable;
  }
  static std::vector<std::string> VariableNames() {
    std::vector<std::string> names;
    for (variable_entry* variable = il_header.file_scope->variables; variable; variable = variable->next)
      names.push_back(variable->header.name);
    return names;
  }
  static std::vector<std::string> RoutineNames() {
    std::vector<std::string> names;
    for (routine_entry* routine = il_header.file_scope->routines; routine; routine = routine->next)
      names.push_back(routine->header.name);
    return names;
  }
};

TEST_F(NeededAtEndOfFile, DefinitionsAndReferencedStaticsAreKeptAndTheRestRemoved) {
  FileVariable("defined", stk_external);
  FileVariable("declared", stk_declared_only);
  FileVariable("unused_static", stk_static);
  // This mark is the only difference from unused_static, and it is enough to keep the variable.
  variable_use_marks(FileVariable("used_static", stk_static)) |= vum_referenced;
  FileVariable("kept_static", stk_static);
  FileVariable("placed", stk_external);
  routine_entry* helper = Routine("helper");
  routine_entry* unused_helper = Routine("unused_helper");
  routine_entry* caller = Routine("caller");
  routine_entry* prototype = Routine("prototype");
  // The routine named none is never appended to the file scope, so it cannot appear in the names
  // compared at the end.
  GiveBody(helper, Routine("none"));
  GiveBody(unused_helper, Routine("none"));
  // The caller is not static, so its definition is needed by itself, and its body in turn makes
  // the static helper needed.
  GiveBody(caller, helper);
  helper->storage_kind = unused_helper->storage_kind = stk_static;
  prototype->storage_kind = stk_declared_only;
  for (routine_entry* routine : {helper, unused_helper, caller, prototype})
    Append(il_header.file_scope->routines, routine);

  // The order matters: the flags are set first, then the tree is walked, and only then is whatever
  // remained unneeded removed.
  set_needed_flags_at_end_of_file_scope(il_header.file_scope);
  EXPECT_FALSE(marking_at_end_of_file_scope);
  EXPECT_TRUE(DefinitionNeeded(caller));
  EXPECT_TRUE(DefinitionNeeded(helper));
  EXPECT_FALSE(Needed(unused_helper->header));
  walk_file_scope_tree();
  remove_unneeded_il_entities();
  // Three of six variables go: declared has no definition, unused_static has no reference, and
  // placed is left to the target although it is external. The static kept_static stays only
  // because its hook says so.
  EXPECT_THAT(VariableNames(), ElementsAre("defined", "used_static", "kept_static"));
  EXPECT_THAT(RoutineNames(), ElementsAre("helper", "caller"));
}

TEST_F(NeededAtEndOfFile, AVariableMarkedNeededWhileParsedHasItsInitializerFollowedNow) {
  variable_entry* target = FileVariable("target", stk_static);
  variable_entry* pointer = FileVariable("pointer", stk_static);
  // The initializer of pointer is the address of target, the only link between two statics that
  // nothing else references.
  constant_entry* address = alloc_constant(ck_address);
  address->address.address_kind = ak_variable;
  address->address.entity = target;
  pointer->init_kind = 1;
  pointer->initializer = address;
  // A use inside a routine marks the variable needed and stops there: it is not local.
  mark_as_needed(pointer, iek_variable);
  EXPECT_FALSE(Needed(target->header));
  // The variable pointer already carries its needed mark, so a pass that skipped marked entities
  // would never reach target and its removal would leave the initializer pointing at a removed
  // variable.
  set_needed_flags_at_end_of_file_scope(il_header.file_scope);
  EXPECT_TRUE(Needed(target->header));
}

TEST_F(NeededAtEndOfFile, OnlyFileNamespaceAndClassScopesAndTheTargetIsAsked) {
  EXPECT_THAT(StopReport([] { set_needed_flags_at_end_of_file_scope(alloc_il_scope(sk_block, 9, nullptr)); }),
              HasSubstr("set_needed_flags_at_end_of_file_scope: bad scope kind"));
  fe_adapter_hooks.entity_kind_check = nullptr;
  // An external definition gives the pass a variable to ask the target about; with the hook null
  // the run stops instead of assuming an answer.
  FileVariable("defined", stk_external);
  EXPECT_THAT(StopReport([] { set_needed_flags_at_end_of_file_scope(il_header.file_scope); }),
              HasSubstr("pa_entity_kind_check: hook not installed"));
}

}  // namespace
