// Call frame instructions written from rows: advances, rule and CFA changes, restores,
// remember and restore, vendor instructions and column translation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "compiler_core/output/cfi/OgKobinCfiInstructions.h"
#include "tests/compiler_core/output/cfi/CfiTestTable.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Common = OgCallFrameInfo::Common;
using E = OgLocationExpr;
constexpr std::uint32_t kKobin = OgCfiWriteSettings::kKobinMode;

// A common whose initial row puts the CFA at SP + 3 and the return address at CFA - 3, and
// leaves the parts of PC undefined: PC is not a concatenation of them.
struct Function {
  CfiTestTable t;
  OgCallFrameInfo::CommonRef common;
  OgCallFrameInfo info;
  explicit Function(std::int32_t dataAlign = 1, std::uint32_t codeAlign = 1) {
    OgCallFrameInfoData initial(t.names);
    initial.CfaOffset(t.cfa, t.sp, 3);
    initial.SavedInFrame(t.ret, t.cfa, -3);
    initial.Undefined(t.pch);
    initial.Undefined(t.pcl);
    common = Common::CreateBase(t.names, codeAlign, dataAlign, t.ret, 1, initial);
    info = OgCallFrameInfo(common, 0x20000, {});
  }
  Bytes Write(std::uint32_t mode = kKobin, const ElfResourceIndexTranslator* translator = nullptr,
              bool* vendor = nullptr) const {
    ElfSectionBytes out(false);
    const bool needed = OgKobinCfiInstructions::WriteDataInstructions(info, translator, mode, out);
    if (vendor) *vendor = needed;
    return out.Bytes().Bytes();
  }
};

TEST(OgKobinCfiInstructions, AdvancesTakeTheSmallestForm) {
  struct Case {
    std::uint32_t codeAlign, offset;  // distances count code alignment units
    Bytes advance;
  };
  for (const Case& c : {Case{1, 9, {0x49}}, Case{1, 63, {0x7F}}, Case{1, 64, {0x02, 0x40}}, Case{1, 255, {0x02, 0xFF}},
                        Case{1, 256, {0x03, 0x01, 0x00}}, Case{1, 65536, {0x04, 0x00, 0x01, 0x00, 0x00}},
                        Case{4, 256, {0x02, 0x40}}}) {
    Function f(1, c.codeAlign);
    f.info.Advance(c.offset);
    f.info.SameValue(f.t.a);
    Bytes expected = c.advance;
    expected.insert(expected.end(), {0x08, 0x00});
    EXPECT_EQ(f.Write(), expected) << c.offset;
  }
}

TEST(OgKobinCfiInstructions, UnchangedRowsWriteNothingAndTheNextChangeCoversTheDistance) {
  Function f;
  f.info.Advance(5);
  f.info.Advance(9);
  f.info.Undefined(f.t.a);
  f.info.Advance(12);
  f.info.SameValue(f.t.x);
  EXPECT_EQ(f.Write(), (Bytes{0x49, 0x07, 0x00, 0x43, 0x08, 0x01}));
}

TEST(OgKobinCfiInstructions, SavedRulesAndRestores) {
  Function f(-1);
  f.info.Advance(1);
  f.info.SavedInFrame(f.t.a, f.t.cfa, 2);   // factored -(2 / -1) = 2
  f.info.SavedInFrame(f.t.ret, f.t.cfa, -5);  // -(-5 / -1) = -5, ten bytes
  f.info.Advance(2);
  f.info.SavedInFrame(f.t.ret, f.t.cfa, -3);  // back to the initial rule
  EXPECT_EQ(f.Write(), (Bytes{0x41, 0x80, 0x02, 0x83, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,
                              0x41, 0xC3}));
}

TEST(OgKobinCfiInstructions, RememberWritesThePendingChangeFirst) {
  Function f;
  f.info.Advance(3);
  f.info.Undefined(f.t.a);
  f.info.RememberState();
  f.info.SameValue(f.t.a);
  f.info.Advance(6);
  f.info.RestoreState();
  f.info.Advance(8);
  f.info.SameValue(f.t.x);
  EXPECT_EQ(f.Write(), (Bytes{0x43, 0x07, 0x00, 0x0A, 0x08, 0x00, 0x43, 0x0B, 0x42, 0x08, 0x01}));
}

TEST(OgKobinCfiInstructions, CfaChanges) {
  struct Case {
    std::uint32_t mode;
    bool changeRegister;
    Bytes code;
  };
  for (const Case& c : {Case{kKobin, false, {0x41, 0x0E, 0x04}}, Case{kKobin, true, {0x41, 0x0C, 0x01, 0x04}},
                        Case{8, false, {0x41, 0x13, 0x7C}}, Case{8, true, {0x41, 0x12, 0x01, 0x7C}},
                        Case{0, false, {0x41, 0x0E, 0x04}}}) {
    Function f;
    f.info.Advance(1);
    f.info.CfaOffset(f.t.cfa, c.changeRegister ? f.t.x : f.t.sp, 4);
    EXPECT_EQ(f.Write(c.mode), c.code) << c.mode << c.changeRegister;
  }
  Function onlyRegister;
  onlyRegister.info.Advance(1);
  onlyRegister.info.CfaOffset(onlyRegister.t.cfa, onlyRegister.t.x, 3);
  EXPECT_EQ(onlyRegister.Write(), (Bytes{0x41, 0x0D, 0x01}));
}

TEST(OgKobinCfiInstructions, ValidityAndExpressions) {
  Function f;
  f.info.Advance(1);
  f.info.Invalid();
  f.info.Advance(2);
  f.info.Valid();
  f.info.Assign(f.t.x, E::MakeLiteral(4));
  bool vendor = false;
  EXPECT_EQ(f.Write(kKobin, nullptr, &vendor), (Bytes{0x41, 0x22, 0x41, 0x21, 0x24, 0x01, 0x01, 0x34}));
  EXPECT_TRUE(vendor) << "an assigned expression is vendor information";
  // DWARF 3: a value expression that first drops the CFA its consumer pushes.
  EXPECT_EQ(f.Write(8, nullptr, &vendor), (Bytes{0x41, 0x07, 0x03, 0x41, 0x83, 0x03, 0x16, 0x01, 0x02, 0x13, 0x34}));
  EXPECT_FALSE(vendor);
}

// Remembering and restoring inside a common's initial rules shapes the initial row only.
TEST(OgKobinCfiInstructions, TheInitialRowIsNotWritten) {
  CfiTestTable t;
  OgCallFrameInfoData initial(t.names);
  initial.CfaOffset(t.cfa, t.sp, 3);
  initial.RememberState();
  initial.SameValue(t.a);
  initial.RestoreState();
  initial.Undefined(t.x);
  initial.Undefined(t.pch);
  initial.Undefined(t.pcl);
  OgCallFrameInfo info(Common::CreateBase(t.names, 1, 1, t.ret, 1, initial), 10, {});
  info.Advance(2);
  info.SameValue(t.a);
  ElfSectionBytes out(false);
  OgKobinCfiInstructions::WriteDataInstructions(info, nullptr, kKobin, out);
  EXPECT_EQ(out.Bytes().Bytes(), (Bytes{0x42, 0x08, 0x00}));
}

// The parts of a whole that is not their concatenation say nothing to a consumer, so a part's
// rule is stated again at every change, and saying a part is undefined writes nothing.
TEST(OgKobinCfiInstructions, PartsOfAWholeAreRestatedAgainstIt) {
  Function f;
  f.info.Advance(1);
  f.info.SameValue(f.t.pch);
  f.info.Undefined(f.t.pcl);
  f.info.Advance(2);
  f.info.SameValue(f.t.x);
  EXPECT_EQ(f.Write(), (Bytes{0x41, 0x08, 0x05, 0x41, 0x08, 0x01, 0x08, 0x05}));
}

// Two frames: changes of the second one need vendor instructions.
TEST(OgKobinCfiInstructions, FramesBeyondTheFirstNeedVendorInstructions) {
  CfiTestTable t;
  const OgCfiFrameRef overlay = t.names.AddStaticOverlayFrame("OVL");
  OgCfiRowData previous(t.names), next(t.names), initial(t.names);
  previous.CfaOffset(overlay, t.x, 2);
  next.CfaOffset(overlay, t.x, 4);
  ElfSectionBytes plain(false);
  EXPECT_TRUE(OgKobinCfiInstructions::WriteDifference({plain, 1, nullptr, 0, 3, -1}, next.Row(), previous.Row(),
                                                      initial.Row()));
  EXPECT_EQ(plain.Size(), 0u);
  ElfSectionBytes vendor(false);
  EXPECT_TRUE(OgKobinCfiInstructions::WriteDifference({vendor, 1, nullptr, kKobin, 3, -1}, next.Row(),
                                                      previous.Row(), initial.Row()));
  EXPECT_EQ(vendor.Bytes().Bytes(), (Bytes{0x1E, 0x01, 0x04}));
  next.Used(overlay);
  ElfSectionBytes used(false);
  OgKobinCfiInstructions::WriteDifference({used, 1, nullptr, kKobin, 3, -1}, next.Row(), previous.Row(), initial.Row());
  EXPECT_EQ(used.Bytes().Bytes(), (Bytes{0x1F, 0x01}));
}

TEST(OgKobinCfiInstructions, HighColumnsUseTheExtendedForms) {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  for (int i = 0; i < 71; ++i) names.AddResource("R" + std::to_string(i), 8);
  const OgCfiFrameRef cfa = names.AddStackFrame(names.Resource(0), 3);
  OgCfiRowData previous(names), next(names), initial(names);
  next.SavedInFrame(names.Resource(70), cfa, -1);
  next.SavedInFrame(names.Resource(3), cfa, -1);
  initial.Undefined(names.Resource(69));
  previous.SameValue(names.Resource(69));
  next.Undefined(names.Resource(69));
  ElfSectionBytes out(false);
  OgKobinCfiInstructions::WriteDifference({out, 1, nullptr, kKobin, 1, -1}, next.Row(), previous.Row(), initial.Row());
  EXPECT_EQ(out.Bytes().Bytes(), (Bytes{0x83, 0x01, 0x06, 0x45, 0x05, 0x46, 0x01}));
}

TEST(OgKobinCfiInstructions, AVirtualReturnAddressGoesToTheTargetsColumn) {
  ElfResourceNames target(7);
  target.AddResource(0, "A", 8);
  target.AddResource(1, "X", 16);
  target.AddResource(5, "SP", 16);
  Function f;
  const ElfResourceIndexTranslator translator(f.t.names, &target);
  f.info.Advance(1);
  f.info.SavedInFrame(f.t.ret, f.t.cfa, -4);
  f.info.Undefined(f.t.pc);  // no column of its own: left out
  f.info.SameValue(f.t.x);
  EXPECT_EQ(f.Write(kKobin, &translator), (Bytes{0x41, 0x08, 0x01, 0x87, 0x04}));
}

// A whole row states every rule, so every rule must be set.
TEST(OgKobinCfiInstructions, WholeRowsAndTheCommonInitialRow) {
  Function f;
  OgCallFrameInfoData complete(f.t.names);
  complete.SameValue(f.t.a);
  complete.SameValue(f.t.x);
  complete.Undefined(f.t.pc);
  const auto common = Common::CreateExtended(f.common, f.t.names, complete);
  ElfSectionBytes out(false);
  EXPECT_FALSE(OgKobinCfiInstructions::WriteCommonInitialRow(*common, nullptr, kKobin, out));
  EXPECT_EQ(out.Bytes().Bytes(),
            (Bytes{0x0C, 0x02, 0x03, 0x08, 0x00, 0x08, 0x01, 0x83, 0x03, 0x07, 0x04, 0x07, 0x05, 0x07, 0x06}));
  OgCfiRowData invalid(f.t.names);
  invalid.Invalid();
  ElfSectionBytes plain(false);
  OgKobinCfiInstructions::WriteWholeRow({plain, 1, nullptr, 0, 3, -1}, invalid.Row());
  EXPECT_EQ(plain.Bytes().Bytes(), (Bytes{0x07, 0x03}));
}

TEST(OgKobinCfiInstructions, RulesThatCannotBeWrittenStop) {
  CfiTestTable t;
  OgCfiRowData previous(t.names), next(t.names), initial(t.names);
  previous.Undefined(t.a);
  initial.Undefined(t.a);
  ElfSectionBytes out(false);
  EXPECT_NE(StopReport([&] {
              OgKobinCfiInstructions::WriteDifference({out, 1, nullptr, kKobin, 3, -1}, next.Row(), previous.Row(),
                                                      initial.Row());
            }).find(InternalErrorReport("Illegal RuleInfo state")),
            std::string::npos);
  OgCfiRowData unset(t.names);
  EXPECT_NE(StopReport([&] { OgKobinCfiInstructions::WriteWholeRow({out, 1, nullptr, kKobin, 3, -1}, unset.Row()); })
                .find(InternalErrorReport("Illegal CFAInfo state")),
            std::string::npos);
}

}  // namespace
