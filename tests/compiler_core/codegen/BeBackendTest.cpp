// The module driver: the order of one module's steps, the forwarding of data objects and
// functions, the segment names the optimizer's clusters are keyed by, the virtual calls, and the
// seam that stops while the target gives no tree factory.
#include "compiler_core/codegen/BeBackend.h"

#include "compiler_core/codegen/BeCvmFactory.h"

#include "compiler_core/codegen/BeModuleDescription.h"
#include "compiler_core/codegen/base/BeSegmentPragma.h"
#include "compiler_core/codegen/data/BeVariables.h"
#include "compiler_core/codegen/data/BeVariablesTargetDependent.h"
#include "compiler_core/codegen/CgLocation.h"
#include "compiler_core/lowlevel/ect/EctValueNumber.h"
#include "tests/compiler_core/codegen/BackEndFixture.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

class ModuleDriver : public BackEndFixture {
 protected:
  ModuleDriver()
      : backEnd(std::make_unique<RecordingFunctions>(output.log, 1),
                std::make_unique<BeVariables>(std::make_unique<BeVariablesTargetDependent>()), nullptr) {
    backEnd.SetOutputObject(&output);
  }

  BeBackend backEnd;
};

TEST_F(ModuleDriver, AModuleBeginsAndEndsWithTheOutputGenerator) {
  backEnd.BeginModule(std::make_shared<BeModuleDescription>());
  backEnd.EndModule();
  EXPECT_EQ(output.log, (Log{"BeginModule", "functions ModuleStart", "functions ModuleEnd", "EndModule 1 1"}));
}

TEST_F(ModuleDriver, AFunctionGetsItsCalleesLabelsInOrder) {
  PaSymbol* first = Routine();
  PaSymbol* second = Routine();
  output.Name(*first, "first");
  output.Name(*second, "second");
  backEnd.Function(new StubForest(Routine(), output.log), 0, {});
  backEnd.Function(new StubForest(Routine(), output.log), 0, {second, first});
  EXPECT_EQ(output.log, (Log{"segment CODE kind 1:", "forest run", "forest deleted",
                             "segment CODE kind 1: second first", "forest run", "forest deleted"}));
}

// Instructions name the locations their value numbers hold by the output generator's labels.
TEST_F(ModuleDriver, LocationsAreNamedByTheConnectedOutputsLabels) {
  PaSymbol* routine = Routine();
  output.Name(*routine, "first");
  PaLabelFactory* labels = EctValueNumber::OutputGenerator();
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(CgFunctionLocation(routine).MakePaLocation().Name(*labels), "first");
  EXPECT_EQ(CgSymbolPaLocation(routine, routine->Type(), 4, false, true, 0).Name(*labels), "first+4");
  EXPECT_EQ(CgSymbolPaLocation(routine, routine->Type(), -2, false, true, 0).Name(*labels), "first-2");
  EXPECT_EQ(PaLocation::ForNamedPlace("?b3", 0, 0).Name(*labels), "?b3");
  backEnd.SetOutputObject(nullptr);
  EXPECT_EQ(EctValueNumber::OutputGenerator(), nullptr);
}

TEST_F(ModuleDriver, OnlyDataObjectsAreData) {
  EXPECT_EQ(Stopped([&] { backEnd.DataObject(Routine(), nullptr, {}); }),
            "Internal error: [BeInputConcrete - DataObject]: Not data object Fatal error detected, aborting.");
}

TEST_F(ModuleDriver, SegmentNamesPreferTheSymbolsOwn) {
  constexpr uint8_t kNear = 5;
  const SegmentRecord constants{"CONSTSEG", true, kNear};
  const SegmentRecord data{"DATASEG", false, kNear};
  const SegmentPragmaState pragmas{&data, &constants};
  auto symbol = [&](const char* own, bool withMemory) {
    variable_entry* record = alloc_variable(1);
    PaType* type = integer(ik_int);
    record->type = (withMemory ? type->WithMemoryAttribute(kNear) : type)->FrontEndType();
    if (own) record->location = {elk_segment, 0, own};
    return VariableSymbolFor(record);
  };
  using Name = std::optional<std::string>;
  struct Case {
    const char* what;
    PaSymbol* symbol;
    Name constant;
    Name variable;
  } cases[] = {
      {"its own name", symbol("OWN", true), "OWN", "OWN"},
      {"the pragmas of its memory", symbol(nullptr, true), "CONSTSEG", "DATASEG"},
      {"no pragma of another memory", symbol(nullptr, false), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(backEnd.ConstantSegmentName(*c.symbol, &pragmas), c.constant) << c.what;
    EXPECT_EQ(backEnd.VariableSegmentName(*c.symbol, &pragmas), c.variable) << c.what;
    EXPECT_EQ(backEnd.VariableSegmentName(*c.symbol, nullptr), c.symbol == cases[0].symbol ? Name("OWN") : Name())
        << c.what;
  }
  // A data-segment record is no constant segment, and the other way round.
  const SegmentPragmaState swapped{&constants, &data};
  EXPECT_EQ(backEnd.ConstantSegmentName(*cases[1].symbol, &swapped), std::nullopt);
  EXPECT_EQ(backEnd.VariableSegmentName(*cases[1].symbol, &swapped), std::nullopt);
}

TEST_F(ModuleDriver, ABackEndWithoutATreeFactoryStopsWhenAskedForOne) {
  EXPECT_EQ(Stopped([&] { backEnd.CvmFactory(); }),
            "Internal error: [CoreUtil/General]: BeBackend::CvmFactory: no tree factory given Fatal error detected, "
            "aborting.");
}

TEST_F(ModuleDriver, VirtualCallsGoToTheOutputGenerator) {
  backEnd.VirtualCallInfo(*Routine(), {OgVfeCall{4, nullptr}, OgVfeCall{-4, nullptr}});
  EXPECT_EQ(output.log, Log{"VfeCallInfo 2"});
}

TEST_F(ModuleDriver, WithoutAnOutputGeneratorTheRunEnds) {
  ConnectOutputGenerator(nullptr);
  EXPECT_EQ(Stopped([&] { GetOutputGenerator(); }),
            "Internal error: [CoreUtil/General]: BeBackend - GetOutputGenerator - No Og connected yet Fatal error "
            "detected, aborting.");
  BeVariables variables(std::make_unique<BeVariablesTargetDependent>());
  EXPECT_EQ(Stopped([&] { variables.Output(); }),
            "Internal error: [CoreUtil/General]: BeVariables - GetOutputGenerator - No Og connected yet Fatal error "
            "detected, aborting.");
}

}  // namespace
