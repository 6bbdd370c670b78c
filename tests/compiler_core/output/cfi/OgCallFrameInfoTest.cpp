// Replaying encoded call frame information, blocks and their common parts.
#include <gtest/gtest.h>

#include <map>

#include "compiler_core/output/locexpr/OgLocationNodes.h"
#include "compiler_core/output/cfi/OgCallFrameInfo.h"
#include "tests/compiler_core/output/cfi/CfiTestTable.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Calls = std::vector<std::string>;
using E = OgLocationExpr;

TEST(OgCfiInstructionReader, ReplaysEveryCallWithAbsoluteAdvances) {
  CfiTestTable t;
  OgCallFrameInfoData data(t.names);
  // The same expression is used for Assign and for CfaExpression below.
  const OgLocationExprRef expr = E::MakeBinary(E::kAdd, E::MakeRegister(t.sp), E::MakeLiteral(2));
  data.CfaOffset(t.cfa, t.sp, -2);
  data.SavedInFrame(t.ret, t.cfa, -3);
  data.Advance(10);
  data.CopyOf(t.a, t.x);
  data.Assign(t.x, expr);
  data.Undefined(t.a);
  data.Concat(t.pc);
  // Stored as the distance 15 from the advance to 10; the reader adds the distances up again, so
  // the recorder sees 25.
  data.Advance(25);
  data.CfaExpression(t.cfa, expr);
  data.Used(t.cfa);
  data.Notused(t.cfa);
  data.RememberState();
  data.SameValue(t.x);
  data.RestoreState();
  data.Invalid();
  data.Valid();
  CfiRecorder recorder;
  data.Replay(recorder);
  EXPECT_EQ(recorder.calls, (Calls{"CfaOffset CFA SP -2", "SavedInFrame ?RET CFA -3", "Advance 10", "CopyOf A X",
                                   "Assign X expr", "Undefined A", "Concat PC", "Advance 25", "CfaExpression CFA expr",
                                   "Used CFA", "Notused CFA", "RememberState", "SameValue X", "RestoreState",
                                   "Invalid", "Valid"}));
  // Each use adds an entry of its own, even though both calls pass the same expression.
  EXPECT_EQ(data.Expressions().size(), 2u);
}

TEST(OgCfiInstructionReader, StopsAtEachAdvanceAndAtTheEnd) {
  CfiTestTable t;
  OgCallFrameInfoData empty(t.names);
  CfiRecorder nothing;
  // With no instructions the first call already returns kEnd, and the recorder is left untouched.
  EXPECT_EQ(empty.NewInstructionReader()->Next(nothing), OgCfiInstructionReader::kEnd);
  EXPECT_TRUE(nothing.calls.empty());

  OgCallFrameInfoData data(t.names);
  data.Valid();
  data.Advance(4);
  data.Invalid();
  const auto reader = data.NewInstructionReader();
  CfiRecorder recorder;
  // Next replays the calls up to the next advance and returns the offset of that advance. The
  // advance is not passed on to the recorder, which holds only "Valid" at this point.
  EXPECT_EQ(reader->Next(recorder), 4u);
  EXPECT_EQ(recorder.calls, (Calls{"Valid"}));
  // The reader keeps its position between calls, so this one continues after the advance and
  // replays the rest.
  EXPECT_EQ(reader->Next(recorder), OgCfiInstructionReader::kEnd);
  EXPECT_EQ(recorder.calls, (Calls{"Valid", "Invalid"}));
}

TEST(OgCallFrameInfoData, OneRowReplayRefusesAdvances) {
  CfiTestTable t;
  OgCallFrameInfoData data(t.names);
  data.Valid();
  data.SameValue(t.a);
  CfiRecorder recorder;
  data.ReplayOneRow(recorder);
  EXPECT_EQ(recorder.calls, (Calls{"Valid", "SameValue A"}));
  // One advance is enough for the refusal, even as the last instruction with no rule after it.
  data.Advance(1);
  EXPECT_NE(StopReport([&] { data.ReplayOneRow(recorder); })
                .find(InternalErrorReport("More than one row in call frame info data")),
            std::string::npos);
}

// Damaged instructions: an opcode beyond the encoding, an operand cut short, an expression
// opcode without its expression.
TEST(OgCfiInstructionReader, DamagedInstructionsStop) {
  CfiTestTable t;
  // Left empty on purpose of the last case: an opcode that needs an expression finds none in the
  // list.
  const std::vector<OgLocationExprRef> noExpressions;
  struct Case {
    ByteVector bytes;
    const char* text;
  };
  // In the third case 0x80 has the LEB128 continuation bit set, so the operand asks for another
  // byte after the end of the data.
  for (const Case& c : {Case{{15}, "Unknown operator"}, Case{{0xFF}, "Unknown operator"},
                        Case{{4, 0x80}, "OgCfiInstructionReader::Next: Truncated operand"},
                        Case{{8, 0}, "OgCfiInstructionReader::Next: Missing expression"}}) {
    // The reader is built directly over the raw bytes, without going through the builder calls.
    OgCfiInstructionReader reader(c.bytes, noExpressions, t.names);
    CfiRecorder recorder;
    EXPECT_NE(StopReport([&] { reader.Next(recorder); }).find(InternalErrorReport(c.text)), std::string::npos)
        << c.text;
  }
}

using Common = OgCallFrameInfo::Common;

// The usual state at function entry in these tests: the CFA is SP plus the given offset, and the
// return address is saved at CFA - 3.
OgCallFrameInfoData Initial(const CfiTestTable& t, std::int32_t cfaOffset) {
  OgCallFrameInfoData initial(t.names);
  initial.CfaOffset(t.cfa, t.sp, cfaOffset);
  initial.SavedInFrame(t.ret, t.cfa, -3);
  return initial;
}

TEST(OgCallFrameInfoCommon, AnExtensionAnswersFromItsBaseButNeverClaimsNoAbi) {
  CfiTestTable t;
  // The factors 2 and -1 and the return address type 1 are given only here, so the extension can
  // answer them only through its base.
  const auto base = Common::CreateBase(t.names, nullptr, 2, -1, t.ret, 1, Initial(t, 3), true);
  OgCallFrameInfoData own(t.names);
  own.SameValue(t.x);
  const auto extended = Common::CreateExtended(base, t.names, own);
  EXPECT_EQ(extended->CodeAlign(), 2u);
  EXPECT_EQ(extended->DataAlign(), -1);
  EXPECT_EQ(extended->ReturnAddress().Index(), t.ret.Index());
  EXPECT_EQ(extended->ReturnAddressType(), 1);
  EXPECT_TRUE(base->NoAbi());
  // The base was created with the flag set; of the properties checked here, this is the one the
  // extension does not take over.
  EXPECT_FALSE(extended->NoAbi());
  EXPECT_EQ(extended->BaseCommon().Get(), base.Get());
  CfiRecorder recorder;
  extended->RunInitialInstructions(recorder);
  // The base's instructions run first and the extension's own after them, so an own rule for the
  // same resource would be the later one.
  EXPECT_EQ(recorder.calls, (Calls{"CfaOffset CFA SP 3", "SavedInFrame ?RET CFA -3", "SameValue X"}));
}

// Commons that differ in any field equality looks at are different keys: a map of commons
// never hands one function's record to another.
TEST(OgCallFrameInfoCommon, EveryFieldThatEqualityComparesAlsoOrders) {
  CfiTestTable t;
  // Each common in the list changes one argument against the first, so each comparison with the
  // first depends on a single field.
  const auto make = [&](std::int32_t raType, bool noAbi, std::int32_t literal) {
    OgCallFrameInfoData initial = Initial(t, 3);
    initial.Assign(t.x, E::MakeLiteral(literal));
    return Common::CreateBase(t.names, nullptr, 1, 1, t.ret, raType, initial, noAbi);
  };
  const std::vector<OgCallFrameInfo::CommonRef> commons = {make(1, false, 0), make(2, false, 0), make(1, true, 0),
                                                           make(1, false, 7)};
  for (std::size_t i = 0; i < commons.size(); ++i) {
    for (std::size_t j = 0; j < commons.size(); ++j) {
      const Common& a = *commons[i];
      const Common& b = *commons[j];
      EXPECT_EQ(a == b, i == j) << i << " " << j;
      if (i != j) {
        // If neither ordered first, a map would treat the two as one key; if both did, the order
        // would be invalid. Comparing the two results for inequality excludes both cases.
        EXPECT_NE(a < b, b < a) << "exactly one orders first: " << i << " " << j;
      }
    }
  }
  // On the diagonal above, an object is compared with itself. Here two separately built commons
  // with the same content must be equal, and neither may order before the other.
  EXPECT_TRUE(*make(1, false, 0) == *make(1, false, 0));
  EXPECT_FALSE(*make(1, false, 0) < *make(1, false, 0));
}

TEST(OgCallFrameInfoCommon, ExtensionsFirstThenLargerFactors) {
  CfiTestTable t;
  const auto base1 = Common::CreateBase(t.names, 1, 1, t.ret, 0, Initial(t, 3));
  const auto base4 = Common::CreateBase(t.names, 4, 1, t.ret, 0, Initial(t, 3));
  const auto base4Data2 = Common::CreateBase(t.names, 4, 2, t.ret, 0, Initial(t, 3));
  const auto extension = Common::CreateExtended(base1, t.names, OgCallFrameInfoData(t.names));
  // The comparator looks at the content of the commons and not at the handles, so a separately
  // built equal common finds the existing key.
  std::map<OgCallFrameInfo::CommonRef, int, OgCallFrameInfoCommonLess> ids;
  for (const auto& common : {base1, base4, extension, base4Data2, Common::CreateBase(t.names, 1, 1, t.ret, 0, Initial(t, 3))})
    ids.emplace(common, static_cast<int>(ids.size()));
  // Five commons go in. The last equals base1, and emplace leaves the entry already there
  // unchanged.
  ASSERT_EQ(ids.size(), 4u) << "the equal base shares the first entry";
  std::vector<const Common*> order;
  for (const auto& [common, id] : ids) order.push_back(common.Get());
  // The extension comes first although its base has code factor 1. Among the bases, 4 goes before
  // 1, and with equal code factors the data factor 2 goes before 1.
  EXPECT_EQ(order, (std::vector<const Common*>{extension.Get(), base4Data2.Get(), base4.Get(), base1.Get()}));
}

TEST(OgCallFrameInfo, BlocksCopyDeeply) {
  CfiTestTable t;
  const auto common = Common::CreateBase(t.names, 1, 1, t.ret, 0, Initial(t, 3));
  OgCallFrameInfo info(common, 40, {nullptr, "main"});
  info.Valid();
  info.AddCondition({0x21, 8});
  // All later changes go to the copy; the original must keep its single condition, its one
  // instruction and its cleared picker flag.
  OgCallFrameInfo copy(info);
  copy.SetPicker();
  copy.AddCondition({0x31, 0});
  copy.Invalid();
  EXPECT_FALSE(info.IsPicker());
  EXPECT_EQ(info.ConditionCount(), 1u);
  // Valid is an instruction of one byte. The copy, with Invalid added, has two.
  EXPECT_EQ(info.Instructions().Size(), 1u);
  EXPECT_EQ(copy.ConditionCount(), 2u);
  EXPECT_EQ(copy.GetCondition(1), (OgCallFrameInfo::Condition{0x31, 0}));
  // An empty block without a common; the assignment must supply the common, the names and
  // everything else.
  OgCallFrameInfo assigned;
  assigned = copy;
  EXPECT_TRUE(assigned.IsPicker());
  EXPECT_EQ(assigned.CodeSize(), 40u);
  EXPECT_EQ(assigned.FunctionName(), "main");
  // The common is shared by handle: a deep copy covers the block's own data and not its common.
  EXPECT_EQ(assigned.GetCommon().Get(), common.Get());
  EXPECT_TRUE(assigned.Names().IsSame(t.names));
  EXPECT_EQ(assigned.Instructions().Size(), 2u);
}

}  // namespace
