// What the tests of the call-frame directive builders share: a builder set of their own, an
// output that records what the builders report and hand over, and the statements whose code
// offsets the data blocks wait for, placed when the test says so.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "compiler_core/output/cfi/ACfiBuilderSet.h"
#include "tests/compiler_core/output/cfi/CfiTestTable.h"

class RecordingCfiOutput : public ACfiOutput {
 public:
  struct Handed {
    std::string kind;
    OgCallFrameInfo information;
    std::uint32_t first;
    std::string function;
    std::vector<std::string> labels;
  };
  struct Statement {
    StatementAction action;
    ACfiDataBlock* block;
    std::uint32_t offset;
  };

  void Error(const std::string& text) override { errors.push_back(text); }
  void SetStatementAction(StatementAction action, ACfiDataBlock* block) override { pending = {action, block, 0}; }
  void EmitFunctionCfi(const OgCallFrameInfo& i, std::uint32_t first, void*, const std::string& f) override {
    handed.push_back({"function", i, first, f, {}});
  }
  void EmitPickerCfi(const OgCallFrameInfo& i, std::uint32_t first, void*, const std::string& f) override {
    handed.push_back({"picker", i, first, f, {}});
  }
  void EmitConditionalCfi(const OgCallFrameInfo& i, std::uint32_t first, void*, const std::string& f,
                          const std::vector<ConditionLabel>& found) override {
    std::vector<std::string> names;
    for (const ConditionLabel& label : found)
      names.push_back(label.name + "@" + std::to_string(label.offset));
    handed.push_back({"conditional", i, first, f, names});
  }
  void ResetStatementRecord() override {}
  void EmitCall(void*, const std::string& caller, const std::string& callee, OgCfiFrameRef frame,
                std::int32_t size) override {
    calls.push_back("call " + caller + " -> " + callee + " " + frame.Name() + " " + std::to_string(size));
  }
  void EmitNoCall(void*, const std::string& name, OgCfiFrameRef frame, std::int32_t size) override {
    calls.push_back("nocall " + name + " " + frame.Name() + " " + std::to_string(size));
  }
  bool SegmentTypeByName(const std::string& name, std::int32_t& type) override {
    const auto found = segmentTypes.find(name);
    if (found == segmentTypes.end()) return false;
    type = found->second;
    return true;
  }
  bool LocalLabel(const std::string& name, std::uint32_t& offset, std::int32_t& segment) override {
    const auto found = labels.find(name);
    if (found == labels.end()) return false;
    offset = found->second;
    segment = 1;
    return true;
  }
  std::string CurrentSegmentName() override { return "CODE"; }
  std::int32_t CurrentSegment() override { return 1; }
  std::int32_t CurrentSegmentPart() override { return 1; }

  // The statement just read stands at the offset: its action, if any, waits for Place.
  void Line(std::uint32_t offset) {
    if (pending.action) statements.push_back({pending.action, pending.block, offset});
    pending = {};
  }
  // Places the statements read so far, as the encoding does.
  void Place() {
    for (const Statement& s : statements) s.action(s.block, s.offset, this);
    statements.clear();
  }
  std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }

  std::vector<std::string> errors;
  Statement pending{};
  std::vector<Statement> statements;
  std::vector<Handed> handed;
  std::vector<std::string> calls;
  std::map<std::string, std::int32_t> segmentTypes;
  std::map<std::string, std::uint32_t> labels;
};

class ACfiDirectiveTest : public testing::Test {
 protected:
  using Errors = std::vector<std::string>;

  ACfiDirectiveTest() { ACfiBuilderSet::Reset(); }

  ACfiBuilderSet& Set() { return ACfiBuilderSet::Instance(); }
  ACfiNamesBuilder& Names() { return Set().names; }
  ACfiCommonBuilder& Common() { return Set().common; }
  ACfiDataBuilder& Data() { return Set().data; }

  // A names block of 8-bit resources A and X, the 16-bit SP, the 16-bit PC of PCH and PCL,
  // and one stack frame over SP.
  void DeclareNames(const std::string& name = "n", const std::string& cfa = "CFA") {
    Names().BeginNames(out, name);
    for (const char* resource : {"A", "X", "PCH", "PCL"}) Names().Resource(out, resource, 8, false);
    Names().Resource(out, "SP", 16, false);
    Names().Resource(out, "PC", 16, false);
    Names().ResourceParts(out, "PC", {"PCH", "PCL"});
    Names().StackFrame(out, cfa, "SP", 3);
    Names().EndNames(out, name);
  }
  // A rule directive inside its row, as the assembler reads it.
  template <typename Apply>
  bool Row(ACfiBlockBuilder& builder, const std::string& target, Apply apply, std::optional<std::string> thread = {}) {
    Set().rows.StartRow(out, thread, &builder, target);
    const bool applied = apply();
    Set().rows.EndRow();
    return applied;
  }
  bool Offset(ACfiBlockBuilder& b, const std::string& target, const std::string& base, std::int32_t offset) {
    return Row(b, target, [&] { return b.Offset(out, target, base, offset); });
  }
  bool Same(ACfiBlockBuilder& b, const std::string& target) {
    return Row(b, target, [&] { return b.Samevalue(out, target); });
  }
  bool Undefined(ACfiBlockBuilder& b, const std::string& target) {
    return Row(b, target, [&] { return b.Undefined(out, target); });
  }
  // A common block "c" (data alignment as given) with every column's initial rule: the CFA
  // at SP + 2, PC saved at CFA - 2, the others unchanged.
  void DeclareCommon(std::int32_t dataAlign = 1, std::uint32_t codeAlign = 1) {
    DeclareNames();
    Common().BeginCommon(out, "c", "n");
    InCommon([&] { return Common().CodeAlign(out, codeAlign) && Common().DataAlign(out, dataAlign); });
    InCommon([&] { return Common().ReturnAddress(out, "PC", 1); });
    Offset(Common(), "CFA", "SP", 2 * dataAlign);
    Offset(Common(), "PC", "CFA", -2 * dataAlign);
    for (const char* resource : {"A", "X", "SP"}) Same(Common(), resource);
    ASSERT_TRUE(Common().EndCommon(out, "c")) << testing::PrintToString(out.errors);
  }
  // A common or data directive on the block of its thread.
  template <typename Apply>
  bool In(ACfiBlockBuilder& builder, Apply apply, std::optional<std::string> thread = {}) {
    const bool selected = builder.SelectBlock(out, thread) != nullptr;
    const bool applied = selected && apply();
    builder.DeselectBlock();
    return applied;
  }
  template <typename Apply>
  bool InCommon(Apply apply) {
    return In(Common(), apply);
  }
  // The rows of call frame information as a recorder lists them.
  static std::vector<std::string> Replayed(const OgCallFrameInfoData& data) {
    CfiRecorder recorder;
    data.Replay(recorder);
    return recorder.calls;
  }

  RecordingCfiOutput out;
};
