// The KOBIN writer's symbols of front-end variables: location entries from the variable's
// history (runs of one location kept once, the later of two at one place, none for an empty
// history), a variable declared local, which has no location whatever its history says, and a
// function's local in its stack frame.
#include "compiler_core/output/cfi/names/OgCfiNames.h"
#include "compiler_core/output/dwarf/types/OgBasicTypeCode.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgFunctionRecord.h"
#include "compiler_core/output/locations/OgFrameKind.h"
#include "compiler_core/output/locations/OgVariableLocation.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/util/scalar/SsValue.h"
#include "tests/compiler_core/output/dwarf/types/FrontEndTypesFixture.h"
#include "tests/compiler_core/output/kobin/KobinWriterTables.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class KobinVariableSymbols : public FrontEndTypes, protected KobinWriterTables {
protected:
  KobinVariableSymbols() { tables.settings.debugInfo = true; }

  // A defined variable of type int, with its public label at the start of the part.
  PaSymbol& Variable(const char* name) {
    variable_entry* variable = alloc_variable(1);
    variable->header.name = name;
    variable->type = cached_integer_type(ik_int);
    tables.labels.Define(*tables.labels.PublicLabel(name, false), &code, 0, 0);
    return *VariableSymbolFor(variable);
  }
  static OgVariableLocation Constant(int32_t value) {
    return OgVariableLocation(SsValue::FromInt(fixture_s16, value));
  }
  ModuleBytes Entry(uint32_t offset, uint8_t kind, uint32_t value) const {
    return ModuleU16(code.Id()) + ModuleBytes{0, 0, 0, uint8_t(offset), kind, 0x00, 0x02, 0, 0, 0, uint8_t(value)};
  }
  ModuleBytes SymbolHead(uint8_t kind, uint32_t part, char name) const {
    const uint8_t type = static_cast<uint8_t>(OgBasicTypeCode(integer(ik_int), true));
    return ModuleBytes{0xA6, kind} + ModuleU16(part) + ModuleBytes{0, 0, 0, 0, 0x01, uint8_t(name), 0x00, type};
  }

  OgNormalSegmentPart code{"CODE", 1, 1, 0, 2, 0};
};

TEST_F(KobinVariableSymbols, HistoryBecomesLocationEntriesOnceEach) {
  PaSymbol& g = Variable("g");
  PaSymbol& h = Variable("h");
  // Filled directly: the history's own appending would already drop the repeated entries.
  std::vector<OgVariableLocationHistory::Entry>& history = tables.history.Entries({&g, 0, 0});
  for (auto [offset, value] : {std::pair{2, 1}, {4, 1}, {6, 1}, {8, 2}, {8, 3}})
    history.push_back({Constant(value), &code, uint32_t(offset)});
  history.push_back({OgVariableLocation(), &code, 10});

  std::unique_ptr<OgKobinModule> writer = Writer();
  writer->BeginModule("m", true);
  writer->DeclarePublic(*tables.labels.FindByName("g"), std::nullopt, &code, 0, {"", &g}, true, false, 0);
  writer->DeclarePublic(*tables.labels.FindByName("h"), std::nullopt, &code, 0, {"", &h}, true, false, 0);
  writer->EndModule(true, false, nullptr, 0);

  // The constant 1 from 2 on, 3 from 8 on (2 at the same place is overwritten), nothing from
  // 10 on; the base kind 2 is each entry's part. h has no history: no entries at all.
  const ModuleBytes symbols = SymbolHead(0x02, code.Id(), 'g') + ModuleBytes{0x00, 0x03} + Entry(2, 22, 1) +
                              Entry(8, 22, 3) + Entry(10, 23, 0) + ModuleBytes{0x00} +
                              SymbolHead(0x02, code.Id(), 'h') + ModuleBytes{0x00, 0x00, 0x00};
  const ModuleBytes expected = Head() + ModuleBytes{0x52, 0x00} + symbols + ModuleBytes{0x3F};
  const ModuleBytes written = Written();
  ASSERT_EQ(written.size(), expected.size() + 3);
  EXPECT_EQ(ModuleBytes(written.begin(), written.end() - 3), expected);
}

TEST_F(KobinVariableSymbols, VariableDeclaredLocalHasNoLocation) {
  PaSymbol& g = Variable("g");
  tables.history.Entries({&g, 0, 0}).push_back({Constant(1), &code, 2});
  std::unique_ptr<OgKobinModule> writer = Writer();
  writer->BeginModule("m", true);
  writer->DeclareLocal(*tables.labels.FindByName("g"), {"", &g}, true);
  writer->EndModule(true, false, nullptr, 0);
  // Kind 23, part 4, value 0.
  const ModuleBytes expected =
      Head() + ModuleBytes{0x52, 0x00} + SymbolHead(23, 4, 'g') + ModuleBytes{0x00, 0x00, 0x00} + ModuleBytes{0x3F};
  const ModuleBytes written = Written();
  ASSERT_EQ(written.size(), expected.size() + 3);
  EXPECT_EQ(ModuleBytes(written.begin(), written.end() - 3), expected);
}

// A stack frame with a CFI frame index of its own.
class StackFrame final : public OgFrameKind {
public:
  explicit StackFrame(uint32_t index) { entry_.index = index; }
  OgSegmentPart* SegmentPart() const override { return nullptr; }
  bool IsStaticOverlay() const override { return false; }
  OgCfiFrameRef CfiFrame() const override { return OgCfiFrameRef(&entry_); }
  int32_t Number() const override { return 0; }

private:
  OgCfiFrameEntry entry_;
};

struct DebugDescription final : OgModuleDescription {
  DiDebugStuff debug{0, false};
  const DiDebugStuff* DebugStuff() const override { return &debug; }
};

// A parameter of a function that begins with it in its stack frame: at level 0 its symbol is
// kind 27 with the frame's index and the offset, and carries its name inline. The instance
// words of the function's begin pick the history the location comes from.
TEST_F(KobinVariableSymbols, LevelZeroFrameLocalNamesItselfInline) {
  routine_entry* routine = alloc_routine();
  routine->header.name = "f";
  routine->type = routine_type();
  PaSymbol& f = *FunctionSymbolFor(routine);
  variable_entry* variable = alloc_variable(1);
  variable->header.name = "x";
  variable->type = cached_integer_type(ik_int);
  variable->storage_kind = 2;
  PaSymbol& x = *VariableSymbolFor(variable);

  auto description = std::make_shared<DebugDescription>();
  auto* block = new DiFunctionBlock(nullptr, 0, &f, &description->debug.BlockMaps(), 0);
  description->debug.AdoptBlock(block);
  description->debug.BlockMaps().functionBlocks[&f] = block;
  block->AddParameter(&x);
  const StackFrame frame(5), elsewhere(6);
  tables.history.Entries({&x, 1, 2}).push_back({OgVariableLocation(&f, &frame, 3), &code, 0});
  tables.history.Entries({&x, 0, 0}).push_back({OgVariableLocation(&f, &elsewhere, 9), &code, 0});

  OgAsmLabelConcrete& label = *tables.labels.LabelForSymbol(f);
  tables.labels.Define(label, &code, 0, 0);
  tables.functions.Done();
  OgKobinModule writer({tables.settings, tables.labels, *description, runtimeModel, &tables.history,
                        &tables.functions.CheckDone()},
                       stream);
  writer.BeginModule("m", true);
  OgFunctionRecord record;
  record.label = &label;
  writer.BeginFunction(record, 1, 2);
  writer.EndFunction(record, 1, 2);
  writer.EndModule(true, false, nullptr, 0);

  // One local; the begin with f's name, its four (empty) line words and a zero word; x in
  // frame 5 at 3 (not frame 6 at 9, the location of another instance), named inline, with no
  // further entries; the end of the function. The module's end record, checksum and closing
  // byte follow.
  const uint8_t type = static_cast<uint8_t>(OgBasicTypeCode(integer(ik_int), true));
  const ModuleBytes function = ModuleBytes{0xC4, 0, 0, 0, 1} +
                               ModuleBytes{0x50, 0x01, 'f', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} +
                               ModuleBytes{0xA6, 27, 0, 5, 0, 0, 0, 3, 0x01, 'x', 0x00, type, 0x00, 0x00, 0x00} +
                               ModuleBytes{0x49};
  const ModuleBytes written = Written();
  ASSERT_GT(written.size(), function.size() + 4);
  EXPECT_EQ(ModuleBytes(written.end() - long(function.size()) - 4, written.end() - 4), function);
}

}  // namespace
