// KOBIN call frame information records: names, base and extended commons, data records, and
// the order in which a module's records are written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler_core/output/encoding/KbToSymbolIndex.h"
#include "compiler_core/output/cfi/OgKobinCfiWriter.h"
#include "tests/compiler_core/output/cfi/CfiTestTable.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Common = OgCallFrameInfo::Common;

class Symbols : public KbToSymbolIndex {
 public:
  std::uint32_t SymbolIndex(const void*) const override { return 6; }
  std::uint32_t SymbolIndex(const std::string& name) const override { return name == "f" ? 9 : 0; }
};

// An index service with symbols only, as a writer without a name table has.
class SymbolsOnly : public KbToSymbolIndex {
 public:
  using KbToSymbolIndex::SymbolIndex;
  std::uint32_t SymbolIndex(const void*) const override { return 6; }
};

// The records of a byte sequence as (tag, body); the bodies' lengths are checked on the way.
std::vector<Bytes> Records(const ByteVector& out) {
  std::vector<Bytes> records;
  const std::uint8_t* cursor = out.Data();
  while (cursor < out.Data() + out.Size()) {
    EXPECT_EQ(*cursor++, OgKobinCfiWriter::kRecordTag);
    const std::size_t length = *cursor++;  // the test records stay below 128 bytes
    records.emplace_back(cursor, cursor + length);
    cursor += length;
  }
  EXPECT_EQ(cursor, out.Data() + out.Size());
  return records;
}

Bytes NamesBody(const OgCfiNamesRef& names) {
  ByteVector out;
  OgKobinCfiWriter::Write(names, out);
  return out.Bytes();
}

TEST(OgKobinCfiWriter, RootNamesRecord) {
  CfiTestTable t;
  OgKobinCfiWriter writer;
  ByteVector out;
  EXPECT_EQ(writer.NamesId(t.names, out), 0u);
  const Bytes expected = {
      5, 0, 1, 0,                        // names id, format version, no base
      16,                                // four 16-bit resources against three of 8 bits
      1, 0, 2, 2,                        // one stack frame over SP in DATA
      7, 0x78,                           // X, SP, ?RET and PC have the default size
      1, 3,                              // ?RET is virtual
      1, 'A', 8, 1, 'X', 2, 'S', 'P', 4, '?', 'R', 'E', 'T', 2, 'P', 'C', 3, 'P', 'C', 'H', 8, 3, 'P', 'C', 'L', 8,
      2, 4, 5, 6,                        // PC is made of PCH and PCL
      0};
  EXPECT_EQ(Records(out), std::vector<Bytes>{expected});
  EXPECT_EQ(writer.NamesId(t.names, out), 0u);
  EXPECT_EQ(Records(out).size(), 1u) << "a table is written once";
}

TEST(OgKobinCfiWriter, DefaultSizeTiesGoToTheSmallerSize) {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  names.AddResource("B", 8);
  names.AddResource("C", 8);
  names.AddResource("D", 16);
  names.AddResource("E", 16);
  EXPECT_EQ(NamesBody(names), (Bytes{8, 0, 4, 0xC0, 0, 1, 'B', 1, 'C', 1, 'D', 16, 1, 'E', 16, 0}));
  OgCfiNamesRef empty = OgCfiNames::CreateRoot();
  empty.AddBaseAddressFrame(3);
  EXPECT_EQ(NamesBody(empty), (Bytes{0, 1, 2, 2, 0, 0, 0}));
}

TEST(OgKobinCfiWriter, AnExtensionFollowsItsParentAndListsItsFrameCells) {
  CfiTestTable t;
  OgCfiNamesRef cells = OgCfiNames::CreateExtension(t.names);
  cells.AddFrameCell(t.cfa, -2, 8);
  cells.AddFrameCell(t.cfa, 4, 16);
  cells.AddFrameCell(t.cfa, 6, 8);
  OgKobinCfiWriter writer;
  ByteVector out;
  OgCfiNamesRef other = OgCfiNames::CreateRoot();
  other.AddResource("Q", 8);
  EXPECT_EQ(writer.NamesId(other, out), 0u);
  EXPECT_EQ(writer.NamesId(cells, out), 2u);
  const std::vector<Bytes> records = Records(out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ((Bytes{records[1].begin(), records[1].begin() + 4}), (Bytes{5, 1, 1, 0})) << "the parent first";
  EXPECT_EQ(records[2], (Bytes{5, 2, 1, 2, 8, 0, 3, 0xA0, 0, 0x7E, 0, 4, 16, 0, 6}));
}

// PC is not the concatenation of its parts at the start: they say nothing of their own.
OgCallFrameInfoData TypicalInitial(const CfiTestTable& t) {
  OgCallFrameInfoData initial(t.names);
  initial.CfaOffset(t.cfa, t.sp, 3);
  initial.SavedInFrame(t.ret, t.cfa, -3);
  initial.SameValue(t.a);
  initial.SameValue(t.x);
  initial.Undefined(t.pc);
  initial.Undefined(t.pch);
  initial.Undefined(t.pcl);
  return initial;
}

TEST(OgKobinCfiWriter, OneNamesAndOneCommonRecordBeforeTheFirstData) {
  CfiTestTable t;
  const auto common = Common::CreateBase(t.names, 1, 1, t.ret, 1, TypicalInitial(t));
  OgCallFrameInfo f(common, 20, {&t, ""});
  f.Advance(2);
  f.CfaOffset(t.cfa, t.sp, 5);
  OgCallFrameInfo g(Common::CreateBase(t.names, 1, 1, t.ret, 1, TypicalInitial(t)), 4, {nullptr, "f"});
  OgKobinCfiWriter writer;
  ByteVector out;
  writer.WriteData(f, Symbols(), out);
  writer.WriteData(g, Symbols(), out);
  const std::vector<Bytes> records = Records(out);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0][0], OgKobinCfiWriter::kNames);
  // Same value is the default: more introduced resources keep their value than lose it.
  EXPECT_EQ(records[1], (Bytes{2, 0, 1, 5, 'Z', 'R', 'N', ' ', '2', 1, 1, 3, 1, 2, 0,  //
                               0x0C, 2, 3, 0x83, 3, 0x07, 4, 0x07, 5, 0x07, 6}));
  EXPECT_EQ(records[2], (Bytes{3, 0, 20, 7, 0x42, 0x0E, 5}));
  EXPECT_EQ(records[3], (Bytes{3, 0, 4, 10})) << "an equal common shares the record";
}

TEST(OgKobinCfiWriter, AFunctionKnownByNameNeedsAnIndexServiceWithNames) {
  CfiTestTable t;
  OgCallFrameInfo byName(Common::CreateBase(t.names, 1, 1, t.ret, 1, TypicalInitial(t)), 4, {nullptr, "f"});
  OgKobinCfiWriter writer;
  ByteVector out;
  EXPECT_EQ(StopReport([&] { writer.WriteData(byName, SymbolsOnly(), out); }),
            InternalErrorReport("KbToSymbolIndex::SymbolIndex(std::string const &) called") +
                " Fatal error detected, aborting.");
}

TEST(OgKobinCfiWriter, AnExtendedCommonNamesItsBase) {
  CfiTestTable t;
  const auto base = Common::CreateBase(t.names, 1, 1, t.ret, 1, TypicalInitial(t));
  OgCfiNamesRef cells = OgCfiNames::CreateExtension(t.names);
  const OgCfiResourceRef cell = cells.AddFrameCell(t.cfa, -1, 8);
  const OgCfiResourceRef other = cells.AddFrameCell(t.cfa, -2, 8);
  OgCallFrameInfoData own(cells);
  own.SameValue(cell);
  own.Undefined(other);
  const auto extended = Common::CreateExtended(base, cells, own);
  OgKobinCfiWriter writer;
  ByteVector out;
  EXPECT_EQ(writer.CommonId(extended, out), 1u);
  const std::vector<Bytes> records = Records(out);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[2][0], OgKobinCfiWriter::kBaseCommon);
  // A tie between same value and undefined makes undefined the default.
  EXPECT_EQ(records[3], (Bytes{7, 1, 0, 0, 1, 0x08, 7}));
  ByteVector elf;
  OgKobinCfiWriter::WriteCommonBody(*extended, 1, 1, 0, true, elf);
  EXPECT_EQ(elf.Bytes(), (Bytes{0, 0x08, 7}));
}

TEST(OgKobinCfiWriter, DataKindsAndConditions) {
  CfiTestTable t;
  const auto common = Common::CreateBase(t.names, 1, 1, t.ret, 1, TypicalInitial(t));
  OgCallFrameInfo conditional(common, 8, {});
  conditional.AddCondition({0x31, 4});
  OgCallFrameInfo picker = conditional;
  picker.SetPicker();
  const auto body = [&](const OgCallFrameInfo& info, const std::vector<OgCallFrameInfo::Condition>& replacing) {
    ByteVector out;
    OgKobinCfiWriter::WriteDataRecord(info, 2, replacing, Symbols(), out);
    return Records(out).at(0);
  };
  EXPECT_EQ(body(conditional, {}), (Bytes{6, 2, 8, 0, 3, 1, 1, 3, 4}));
  EXPECT_EQ(body(conditional, {{0x12, 0}, {0x10F, 0x80}}), (Bytes{6, 2, 8, 0, 3, 2, 2, 1, 0, 15, 16, 0x80, 1}));
  EXPECT_EQ(body(picker, {{0x12, 0}}), (Bytes{6, 2, 8, 0, 2}));
  EXPECT_EQ(body(OgCallFrameInfo(common, 8, {}), {{0x12, 0}}), (Bytes{3, 2, 8, 0})) << "no kind, nothing replaced";
}

}  // namespace
