// The generic target control's verdicts on declarations, with the diagnostics it reports: each
// rejection a level-2 "Be" error followed by the Failure the front end's hook catches, the
// warnings and remarks of the segment pragmas, and its answers about memory attributes,
// pointer conversions, segment pragmas and the runtime-library configuration header.
#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/codegen/base/BeSegmentPragma.h"
#include "compiler_core/codegen/targetcontrol/BeSegmentRegistry.h"
#include "compiler_core/codegen/targetcontrol/BeTargetControl.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/parser/tqf/decls/routine_decl.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/hooks/PaInstallHooks.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/codegen/RecordingOutput.h"
#include "tests/compiler_core/parser/tqf_specific/hooks/HookConsoleFixture.h"
#include "tests/support/FoldedText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr uint8_t kNear = 5;

class TargetControl : public HookConsoleFixture {
 protected:
  TargetControl() {
    PaInstallFrontEndHooks();
    for (auto [text, number] : {std::pair{"__no_init", 0u}, {"__persistent", 3u}, {"__ro_placement", 4u}})
      pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, text, number, true, true, nullptr, false,
                          false);
    pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, "__root", 1, true, true, nullptr, false,
                        false);
    register_type_attribute(PaAttributeKind::Function, "__interrupt", 0);
    register_type_attribute(PaAttributeKind::Function, "__task", 3);
    defaults.Set(MemoryAttributeDefaults::kDefaultData, kNear);
    defaults.Set(MemoryAttributeDefaults::kDefaultFunction, 1);
    BeSegmentRegistry::Instance().Clear();
    ConnectOutputGenerator(&output);
    MsConsole::Instance().SetRemarksEnabled(true);
  }
  ~TargetControl() override {
    MsConsole::Instance().SetRemarksEnabled(false);
    ConnectOutputGenerator(nullptr);
    main_routine = nullptr;
  }

  // The outcome of a check and what the console printed for it: "accepted", "refused" (false
  // without a message) or "failure", then the printed reports.
  std::string Verdict(const std::function<bool()> check) {
    printed.str("");
    std::string outcome;
    try {
      outcome = check() ? "accepted" : "refused";
    } catch (const PaTargetControl::Failure&) {
      outcome = "failure";
    }
    const std::string reports = FoldedText(printed.str());
    return reports.empty() ? outcome : outcome + ": " + reports;
  }
  std::string Variable(BeTargetControl& control, variable_entry* record, bool initialized = false) {
    return Verdict([&] {
      return control.CheckDataDeclaration(false, initialized, VariableSymbolFor(record), nullptr, DiSourceRange());
    });
  }
  std::string Routine(BeTargetControl& control, routine_entry* record) {
    return Verdict([&] { return control.CheckRoutineDeclaration(FunctionSymbolFor(record), DiSourceRange()); });
  }

  static variable_entry* variable(uint8_t storage, type_entry* type = cached_integer_type(ik_int)) {
    variable_entry* record = alloc_variable(storage);
    record->type = type;
    return record;
  }
  static variable_entry* with(variable_entry* record, uint32_t attribute) {
    pa_set_object_attribute(record->object_attributes, PaAttributeKind::Data, attribute);
    return record;
  }
  static variable_entry* located(variable_entry* record, uint64_t address) {
    record->location = {elk_absolute, address, nullptr};
    return record;
  }
  static type_entry* constant(type_entry* type) { return of(type)->AddConst()->FrontEndType(); }
  // A routine of a type returning `result` with `parameters` int parameters.
  static routine_entry* routine(bool interrupt, bool task, type_entry* result, int parameters) {
    type_entry* type = routine_type();
    type->routine.return_type = result;
    param_type_entry** tail = &type->routine.supplement->param_types;
    for (int i = 0; i < parameters; ++i) {
      *tail = alloc_param_type(cached_integer_type(ik_int));
      tail = &(*tail)->next;
    }
    PaType* typed = of(type);
    if (interrupt) typed = typed->WithInterrupt();
    if (task) typed = typed->WithTask();
    routine_entry* record = alloc_routine();
    record->type = typed->FrontEndType();
    return record;
  }

  struct VariableCase {
    const char* what;
    variable_entry* record;
    bool initialized;
    const char* verdict;
  };
  template <size_t N>
  void ExpectVerdicts(BeTargetControl& control, const VariableCase (&cases)[N]) {
    for (const VariableCase& c : cases) EXPECT_EQ(Variable(control, c.record, c.initialized), c.verdict) << c.what;
  }

  MemoryAttributeDefaults defaults;
  RecordingOutput output;
};

constexpr uint32_t kNoInit = 0, kPersistent = 3, kRoPlacement = 4;

TEST_F(TargetControl, VariableDeclarations) {
  BeTargetControl control(defaults, false, 1);
  type_entry* aligned = structure_of(tk_struct, 2, 2, {});
  variable_entry* named = with(variable(1), kNoInit);
  named->location = {elk_section, 0, "R5"};
  variable_entry* namedWritable = variable(1);
  namedWritable->location = {elk_section, 0, "R5"};
  const VariableCase cases[] = {
      {"plain", variable(1), false, "accepted"},
      // A persistent located object goes no further: no misalignment is reported with it.
      {"persistent located", located(with(variable(1, aligned), kPersistent), 0x101), false,
       "failure: Error[Be023]: a __persistent variable may not be const, __no_init, or located"},
      {"persistent const", with(variable(1, constant(cached_integer_type(ik_int))), kPersistent), false,
       "failure: Error[Be023]: a __persistent variable may not be const, __no_init, or located"},
      {"read-only placed, not volatile", with(variable(1, constant(cached_integer_type(ik_int))), kRoPlacement), false,
       "failure: Error[Be024]: a __ro_placement variable must be const and volatile"},
      {"memory on an auto", variable(2, of(cached_integer_type(ik_int))->WithMemoryAttribute(kNear)->FrontEndType()),
       false, "failure: Error[Be009]: memory attributes not allowed on auto variables or parameters"},
      {"placed in a register", named, false,
       "failure: Error[Be026]: variable cannot be placed into the register \"R5\""},
      {"placed in a register, not __no_init", namedWritable, false,
       "failure: Error[Be025]: variable must be __no_init in order to have a location address"},
      {"located auto", located(variable(2), 0x100), false,
       "failure: Error[Be021]: location address not allowed for objects with auto storage duration"},
      {"located initialised", located(variable(1), 0x100), true,
       "failure: Error[Be025]: variable must be __no_init in order to have a location address"},
      {"located __no_init", located(with(variable(1), kNoInit), 0x100), false, "accepted"},
      // Misalignment is the last check.
      {"located misaligned", located(with(variable(1, aligned), kNoInit), 0x101), false,
       "failure: Error[Be016]: location address misaligned"},
  };
  ExpectVerdicts(control, cases);
  // The output generator decides whether initialised located variables are allowed.
  output.allowsAbsolute = true;
  EXPECT_EQ(Variable(control, located(variable(1), 0x100), true), "accepted");
}

TEST_F(TargetControl, StrictLocatedVariablesAndSegmentNotes) {
  BeTargetControl control(defaults, false, 0);
  variable_entry* initialised = variable(1);
  initialised->default_segment = "SEG_I";
  variable_entry* zeroed = variable(1);
  zeroed->default_segment = "SEG_Z";
  const VariableCase cases[] = {
      {"located writable", located(variable(1), 0x100), true,
       "failure: Error[Be022]: location address not allowed for initialized variables (writable variables without "
       "the __no_init attribute)"},
      {"located constant", located(variable(1, constant(cached_integer_type(ik_int))), 0x100), true, "accepted"},
      {"segment-located initialised", initialised, true,
       "accepted: Warning[Be032]: segment-located initialized variable, initialization requires manual handling"},
      {"segment-located zeroed", zeroed, false,
       "accepted: Warning[Be033]: segment-located zero-initialized variable, zero-initialization requires manual "
       "handling"},
      {"segment name on an auto",
       [] {
         variable_entry* record = variable(2);
         record->default_segment = "SEG";
         return record;
       }(),
       false,
       "failure: Error[Be010]: segment/section name not allowed (object must have static storage duration and be "
       "const or __no_init)"},
  };
  ExpectVerdicts(control, cases);
}

TEST_F(TargetControl, DefaultMemoryAttributesOfVariables) {
  defaults.Set(MemoryAttributeDefaults::kAutoData, 4);
  defaults.Set(7, 6);
  BeTargetControl control(defaults, false, 1);
  struct Case {
    variable_entry* record;
    int memory;
  } cases[] = {
      {variable(1), kNear},                                     // role 6 falls back to the default
      {variable(2), 4},                                         // auto data
      {variable(1, constant(cached_integer_type(ik_int))), 6},  // constants
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Variable(control, c.record), "accepted");
    EXPECT_EQ(of(c.record->type)->MemoryAttribute(), c.memory);
  }
}

TEST_F(TargetControl, FunctionDeclarations) {
  BeTargetControl control(defaults, false, 1);
  routine_entry* inlineRoot = routine(false, false, cached_void_type(), 0);
  inlineRoot->flags[0] |= rf0_inline;
  pa_set_object_attribute(inlineRoot->object_attributes, PaAttributeKind::Function, 1);
  routine_entry* main = routine(true, false, cached_void_type(), 0);
  routine_entry* locatedRoutine = routine(false, false, cached_void_type(), 0);
  locatedRoutine->location = {elk_absolute, 0x8000, nullptr};
  struct Case {
    const char* what;
    routine_entry* record;
    const char* verdict;
  } cases[] = {
      {"plain", routine(false, false, cached_integer_type(ik_int), 2), "accepted"},
      {"interrupt", routine(true, false, cached_void_type(), 0), "accepted"},
      {"interrupt with parameters", routine(true, false, cached_void_type(), 1),
       "failure: Error[Be014]: an interrupt function can not have parameters (implicit or explicit)"},
      {"interrupt with a result", routine(true, false, cached_integer_type(ik_int), 0),
       "failure: Error[Be017]: an interrupt function can only return void"},
      // A task may take parameters and return a value.
      {"task interrupt", routine(true, true, cached_integer_type(ik_int), 2), "accepted"},
      {"interrupt main", main, "failure: Error[Be018]: main can not be interrupt, trap, or monitor"},
      {"inline root", inlineRoot, "failure: Error[Be031]: an inline function cannot be root as well"},
      {"located", locatedRoutine, "failure: Error[Be011]: location address not allowed for functions"},
  };
  main_routine = main;
  for (const Case& c : cases) EXPECT_EQ(Routine(control, c.record), c.verdict) << c.what;
  EXPECT_EQ(of(cases[0].record->type)->MemoryAttribute(), 1);
  // Without a code memory the function is refused without a message of its own.
  BeTargetControl homeless(MemoryAttributeDefaults(), false, 1);
  EXPECT_EQ(Routine(homeless, routine(false, false, cached_void_type(), 0)), "refused");
}

TEST_F(TargetControl, SegmentPragmas) {
  BeTargetControl unsupported(defaults, false, 1);
  EXPECT_EQ(Verdict([&] { return unsupported.SegmentPragma("SEG", true, true, kNear, DiSourceRange(), false) != 0; }),
            "refused: Warning[Be005]: segment/section specification not supported in memory_attribute pragma");

  BeTargetControl control(defaults, true, 1);
  // Positions of the front end's sequence, as the pragmas give them.
  const DiSourceRange first(DiSourcePosition(3, 1, &source_line_sequence()));
  const DiSourceRange second(DiSourcePosition(9, 1, &source_line_sequence()));
  uintptr_t handle = 0;
  EXPECT_EQ(Verdict([&] { return (handle = control.SegmentPragma("SEG", true, true, kNear, first, false)); }),
            "accepted");
  const SegmentPragmaState* state = SegmentPragmaState::FromWord(handle);
  ASSERT_NE(state->constseg, nullptr);
  EXPECT_EQ(state->dataseg, nullptr);
  EXPECT_EQ(state->constseg->name, "SEG");
  EXPECT_TRUE(state->constseg->constant);
  // The same name for writable variables: a possible conflict.
  const std::string conflict =
      Verdict([&] { return control.SegmentPragma("SEG", false, true, kNear, second, false) != 0; });
  EXPECT_EQ(conflict.rfind("accepted: Warning[Be006]: possible conflict for segment/section \"SEG\": ", 0), 0u)
      << conflict;
  EXPECT_EQ(conflict.substr(conflict.find(" it is ")),
            " it is used for constants, here it is used for writable variables");
  // With both pragmas active, a variable of another memory draws a remark; one that is not
  // __no_init in the data segment's memory a warning.
  EXPECT_EQ(Variable(control, variable(1, of(cached_integer_type(ik_int))->WithMemoryAttribute(4)->FrontEndType())),
            "accepted: Remark[Be007]: a #pragma dataseg is active but is not applicable to this object because of a "
            "mismatch in memory attributes");
  EXPECT_EQ(Variable(control, variable(1)),
            "accepted: Warning[Be008]: a #pragma dataseg is active but is not applicable to this object because it "
            "is not __no_init");
  // An empty name ends the pragma; with both ended there is no state.
  EXPECT_NE(control.SegmentPragma("", true, false, 0, DiSourceRange(), false), 0u);
  EXPECT_EQ(control.SegmentPragma("", false, false, 0, DiSourceRange(), false), 0u);
  EXPECT_EQ(Variable(control, variable(1)), "accepted");
}

TEST_F(TargetControl, PointerConversionsFollowTheConversionRelation) {
  defaults.relations[MemoryAttributeDefaults::kWidenings] = {{4, 5}, {5, 6}, {3, 5}};
  BeTargetControl control(defaults, false, 1);
  auto pointer = [&](uint8_t memory) {
    return of(cached_integer_type(ik_int))->WithMemoryAttribute(memory)->PointerToAsIs();
  };
  EXPECT_TRUE(control.AttributesCompatible(pointer(4), pointer(6)));
  EXPECT_FALSE(control.AttributesCompatible(pointer(6), pointer(4)));
  EXPECT_EQ(control.CombinedAttribute(pointer(4), pointer(5)), pointer(5));
  EXPECT_EQ(control.CombinedAttribute(pointer(5), pointer(4))->PointedToType()->MemoryAttribute(), 5);
  // Neither converts to the other: the first memory both reach.
  EXPECT_EQ(control.CombinedAttribute(pointer(4), pointer(3))->PointedToType()->MemoryAttribute(), kNear);
  EXPECT_EQ(control.CombinedAttribute(pointer(4), pointer(2)), nullptr);
}

TEST_F(TargetControl, PathsAndLibraryConfiguration) {
  BeTargetControl control(defaults, false, 1);
  struct Case {
    const char* name;
    const char* header;
  } cases[] = {
      {"none", ""},
      {"", "Nlib_Config_Normal.h"},
      {"full_debug", "Nlib_Config_Full_Debug.h"},
      {"FULL", "Nlib_Config_Full.h"},
      {"my.h", "my.h"},
  };
  for (const Case& c : cases) EXPECT_EQ(control.LibraryConfiguration(c.name), c.header) << c.name;
  EXPECT_EQ(control.IncludeDirectory("x"), "x/../inc");
}

}  // namespace
