// The module side of the conversion: a unit of declarations only, and literals handed on once
// per module however often initializers use them.
#include "compiler_core/parser/tqf/expr/formatter_requirements.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_walk/il_walker.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmModuleRecords.h"
#include "compiler_core/parser/tqf_specific/PaRuntimeModels.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaModulePragmas.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/optimizer/il2cvm/Il2cvmFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

using Il2cvmModule = Il2cvmFixture;

// Writes down the typedef and macro records the module's debug container holds when the
// optimizer is started.
class DebugRecordingInput : public RecordingInput, private DiDebugStuffEnumerator {
public:
  void SetModuleInfo(const GoModuleInfo& info) override {
    RecordingInput::SetModuleInfo(info);
    debug_ = info.debug;
  }
  void Run() override {
    RecordingInput::Run();
    debug_->Enumerate(*this);
  }
  std::vector<std::string> records;

private:
  void Typedef(PaType*) override { records.push_back("typedef"); }
  void DefineMacro(const std::string& name, const std::string& parameters, const std::string& body,
                   const DiSourceRange&) override {
    records.push_back("define " + name + " " + parameters + " " + body);
  }
  void UndefineMacro(const std::string& name, const DiSourceRange&) override { records.push_back("undef " + name); }

  DiDebugStuff* debug_ = nullptr;
};

TEST_F(Il2cvmModule, DeclarationsOnlyMakeAModuleWithNothingToHandOnThatStillRuns) {
  set_current_il_region(file_scope_region_number);
  routine_entry* declared = alloc_routine();
  variable_entry* external = alloc_variable(0);
  il_header.file_scope->routines = declared;
  il_header.file_scope->variables = external;
  RecordingInput declarations;
  Il2cvm::GenerateModuleFor(declarations);
  EXPECT_EQ(declarations.calls, (std::vector<std::string>{"module 0", "run"}));
  il_header.file_scope->routines = nullptr;
  il_header.file_scope->variables = nullptr;
}

TEST_F(Il2cvmModule, NamedTypedefsAndMacroDirectivesBecomeDebugRecords) {
  set_current_il_region(file_scope_region_number);
  type_entry* named = alloc_type(tk_typeref);
  named->header.name = "T";
  named->typeref.referenced_type = intType();
  type_entry* unnamed = alloc_type(tk_typeref);
  unnamed->typeref.referenced_type = intType();
  named->next = unnamed;
  il_header.file_scope->types = named;
  macro_entry* define = alloc_macro();
  define->text = "#define F(a, b)  a+b";
  macro_entry* undefine = alloc_macro();
  undefine->text = "#undef X";
  define->next = undefine;
  il_roots.macros = define;
  DebugRecordingInput records;
  Il2cvm::GenerateModuleFor(records);
  EXPECT_EQ(records.records, (std::vector<std::string>{"typedef", "define F (a, b) a+b", "undef X"}));
  il_header.file_scope->types = nullptr;
  il_roots.macros = nullptr;
}

TEST_F(Il2cvmModule, ARoutineBecomesAFunctionTheModuleHandsOn) {
  statement_entry* returned = statement(stmk_return);
  returned->expr = node(integer(1));
  body->statement = block(returned);
  static_cast<block_record*>(body->statement->part_b)->scope = body;
  variable_entry* parameter = alloc_variable(2);
  parameter->type = intType();
  body->parameters = parameter;
  Il2cvmSymbolSet emitted;
  Il2cvm::GenerateRoutine(body, emitted, module, debug);
  module.Flush();
  ASSERT_EQ(input.calls.size(), 3u);
  EXPECT_THAT(input.calls[1], testing::MatchesRegex("function .* params 1 forwards 0 companion 0"));
  const std::vector<PaType*>* enums = debug.RoutineEnums(FunctionSymbolFor(routine));
  ASSERT_NE(enums, nullptr);
  EXPECT_TRUE(enums->empty());
}

TEST_F(Il2cvmModule, ARoutineWhoseGenerationIsSuppressedBecomesNothing) {
  body->statement = block(statement(stmk_return));
  routine->flags[3] |= rf3_generation_suppressed;
  Il2cvmSymbolSet emitted;
  Il2cvm::GenerateRoutine(body, emitted, module, debug);
  module.Flush();
  EXPECT_EQ(input.calls, (std::vector<std::string>{"module 0", "run"}));
  EXPECT_EQ(debug.RoutineEnums(FunctionSymbolFor(routine)), nullptr);
}

TEST_F(Il2cvmModule, ANounwindRoutineOfAUnitWithExceptionsHasNoLandings) {
  body->statement = block(statement(stmk_return));
  Il2cvmSymbolSet emitted;
  LeaveRecordingInput recorded;
  GoModuleBuilder own{recorded, debug, GoModuleInfo{}};
  pa_language_facts().exceptions = true;
  const auto installed = fe_adapter_hooks.routine_is_nounwind;
  fe_adapter_hooks.routine_is_nounwind = [](routine_entry*) { return true; };
  Il2cvm::GenerateRoutine(body, emitted, own, debug);
  fe_adapter_hooks.routine_is_nounwind = installed;
  pa_language_facts().exceptions = false;
  own.Flush();
  EXPECT_EQ(recorded.leaves, std::vector<std::string>{"2"});
}

TEST_F(Il2cvmModule, AStringUsedByTwoInitializersIsHandedOnOnce) {
  constant_entry* text = alloc_constant(ck_string);
  text->type = intType();
  il_scope scope{};
  for (const char* name : {"b", "a"}) {
    constant_entry* address = alloc_constant(ck_address);
    address->type = intType();
    address->address.address_kind = ak_constant;
    address->address.entity = text;
    variable_entry* variable = alloc_variable(1);
    variable->header.name = name;
    variable->type = intType();
    variable->init_kind = 1;
    variable->initializer = address;
    variable->next = scope.variables;
    scope.variables = variable;
  }
  Il2cvmLiteralList literals;
  Il2cvm::RegisterDataObjects(&scope, module, literals);
  PaSymbol* literal = ConstantSymbolFor(text);
  EXPECT_EQ(literals, (Il2cvmLiteralList{literal, literal}));
  Il2cvmSymbolSet emitted;
  Il2cvm::EmitLiterals(literals, emitted, module);
  Il2cvm::EmitLiterals(literals, emitted, module);
  EXPECT_EQ(emitted, (Il2cvmSymbolSet{literal}));
}

TEST_F(Il2cvmModule, ReferenceListsNameTheRequiredEntitiesInOrderThenTheReferencedVariables) {
  routine_entry* required = alloc_routine();
  variable_entry* kept = alloc_variable(1);
  variable_entry* excluded = alloc_variable(1);
  variable_entry* referencedVariable = alloc_variable(1);
  type_entry* type = alloc_type(tk_typeref);
  entry_list_element* list = nullptr;
  entry_list_element** tail = &list;
  auto append = [&](void* entity, uintptr_t kind) {
    *tail = alloc_entry_list_element(nullptr, entity, kind);
    entry_list_element* element = *tail;
    tail = &element->next;
    return element;
  };
  append(required, iek_routine);
  append(kept, iek_variable);
  append(excluded, iek_variable)->flags = 0x01;
  append(type, iek_type);
  PaSymbol* referenced = VariableSymbolFor(referencedVariable);
  const Il2cvmSymbolSet set{referenced};
  EXPECT_EQ(Il2cvm::SymbolList(list, &set),
            (std::vector<PaSymbol*>{FunctionSymbolFor(required), VariableSymbolFor(kept), nullptr, referenced}));
  EXPECT_EQ(Il2cvm::SymbolList(list, nullptr).size(), 3u);
  EXPECT_TRUE(Il2cvm::SymbolList(nullptr, nullptr).empty());
}

// The formatted calls of a unit reach the module's requirements as one union per formatter.
TEST_F(Il2cvmModule, TheUnitsFormattedCallsReachTheModulesRequirements) {
  take_formatter_requirements();
  require_format_string_features(true, nullptr, "%5d");
  require_format_string_features(true, nullptr, "%-f");
  require_unknown_format_features(false, nullptr);
  DiDebugStuff debug(di_language_c, false);
  Il2cvmRecordModuleDebugSupport(debug);
  std::ostringstream printf, scanf;
  printf << debug.LibraryRequirements().at("_Printf");
  scanf << debug.LibraryRequirements().at("_Scanf");
  EXPECT_EQ(printf.str(), "flags,floats,widths");
  EXPECT_EQ(scanf.str(), "unknown");
  EXPECT_EQ(debug.LibraryRequirements().size(), 2u);
}

// The module's pragma records reach its debug container: the runtime models, the debugger
// support, the public equates in source order and the module name.
TEST_F(Il2cvmModule, ModulePragmaRecordsReachTheDebugContainer) {
  pa_reset_runtime_models();
  pa_reset_module_pragmas();
  pa_add_runtime_model("__rt_version", "1", DiSourceRange());
  auto& pragmas = const_cast<PaModulePragmaState&>(pa_module_pragmas());
  pragmas.publicEquates = {{"LIMIT", 10}, {"BASE", 0x4000}};
  pragmas.moduleNameMode = PaModuleNameMode::Given;
  pragmas.moduleName = "mod";
  DiDebugStuff debug(di_language_c, false);
  Il2cvmRecordModuleDebugSupport(debug);
  EXPECT_EQ(debug.RuntimeModels(), (std::vector<std::pair<std::string, std::string>>{{"__rt_version", "1"}}));
  ASSERT_EQ(debug.PublicEquates().size(), 2u);
  EXPECT_EQ(debug.PublicEquates()[0].name, "LIMIT");
  EXPECT_EQ(debug.PublicEquates()[0].value, 10u);
  EXPECT_EQ(debug.PublicEquates()[1].name, "BASE");
  EXPECT_EQ(debug.PublicEquates()[1].value, 0x4000u);
  EXPECT_EQ(debug.ModuleNameMode(), 2u);
  EXPECT_EQ(debug.ModuleName(), "mod");
  pa_reset_module_pragmas();
  pa_reset_runtime_models();
}

}  // namespace
