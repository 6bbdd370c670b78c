// The XML device-description reader on small hand-written descriptions: array
// expansion, number forms and bit ranges, inheritance over several levels,
// conflicting names, derivedFrom loops, capped arrays, and the files it refuses.
#include "driver/framework/xmldevice/XmlDeviceReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Checks XmlDeviceReader by loading a small description and comparing its items as lines of text,
// so that a mismatch shows the device's whole listing. Input names a description below
// XMLDEVICE_INPUTS, appended without a separator. Row turns one item into a line, and Rows asks
// for items from index 0 until GetItem returns false. Tests of warnings capture stderr around
// Load. XmlDeviceFileTest serves the tests that need files written at run time, and removes them
// afterwards.
std::string Input(const char* name) { return std::string(XMLDEVICE_INPUTS) + name; }

// One item as a line: peripheral|full name|display name|address|size|reset|mask.
std::string Row(const XmlRegisterInfo& info) {
  // Sixteen characters are enough for a 32-bit value: "0x", eight digits and the terminating zero
  // make eleven.
  char address[16], reset[16], mask[16];
  std::snprintf(address, sizeof address, "0x%X", info.address);
  // Without a given value the format is a plain "-", and printf ignores the spare argument. A
  // reset value given as zero thus prints "0x0" and stays distinct from one that is absent.
  std::snprintf(reset, sizeof reset, info.resetGiven ? "0x%X" : "-", info.resetValue);
  std::snprintf(mask, sizeof mask, info.maskGiven ? "0x%X" : "-", info.mask);
  std::ostringstream row;
  row << info.peripheralName << '|' << info.fullName << '|' << info.displayName << '|' << address << '|' << info.size
      << '|' << reset << '|' << mask;
  return row.str();
}

std::vector<std::string> Rows(const XmlDeviceReader& reader) {
  std::vector<std::string> rows;
  XmlRegisterInfo info;
  // The loop has no count of its own: it ends at the first index GetItem refuses. Passing true
  // lists the fields as well, which follow after all the registers.
  for (int i = 0; reader.GetItem(i, info, true); ++i) rows.push_back(Row(info));
  return rows;
}

using testing::ElementsAre;
using testing::HasSubstr;

TEST(XmlDeviceReader, ExpandsRegisterArrays) {
  XmlDeviceReader reader;
  ASSERT_TRUE(reader.Load(Input("arrays.svd")));
  // Four CCR, three CH and three R copies plus LAST make 11 registers. Passing true adds the VAL
  // field of each CCR copy, which makes 15.
  EXPECT_EQ(reader.GetItemCount(false), 11);
  EXPECT_EQ(reader.GetItemCount(true), 15);
  // Each copy lies one increment after the one before it: 4 bytes for CCR, 1 for CH, 2 for R. A
  // field row carries the address and size of its own register copy, so CCR2.VAL is at 0x5268.
  EXPECT_THAT(Rows(reader), ElementsAre(
      "TIM1|TIM1_CCR0|Capture 0|0x5260|2|-|-",
      "TIM1|TIM1_CCR1|Capture 1|0x5264|2|-|-",
      "TIM1|TIM1_CCR2|Capture 2|0x5268|2|-|-",
      "TIM1|TIM1_CCR3|Capture 3|0x526C|2|-|-",
      "TIM1|TIM1_CHA|TIM1_CHA|0x5290|1|-|-",  // "A,B C": three words, whatever dim says
      "TIM1|TIM1_CHB|TIM1_CHB|0x5291|1|-|-",
      "TIM1|TIM1_CHC|TIM1_CHC|0x5292|1|-|-",
      "TIM1|TIM1_R3|TIM1_R3|0x52A0|1|-|-",    // "3-5": three copies
      "TIM1|TIM1_R4|TIM1_R4|0x52A2|1|-|-",
      "TIM1|TIM1_R5|TIM1_R5|0x52A4|1|-|-",    // "5-3" made none
      "TIM1|TIM1_LAST|TIM1_LAST|0x52B0|1|-|-",
      "TIM1|TIM1_CCR0.VAL|VAL|0x5260|2|-|0xFFFF",
      "TIM1|TIM1_CCR1.VAL|VAL|0x5264|2|-|0xFFFF",
      "TIM1|TIM1_CCR2.VAL|VAL|0x5268|2|-|0xFFFF",
      "TIM1|TIM1_CCR3.VAL|VAL|0x526C|2|-|0xFFFF"));
}

TEST(XmlDeviceReader, NumbersBitRangesAndInterrupts) {
  XmlDeviceReader reader;
  ASSERT_TRUE(reader.Load(Input("values.svd")));
  // A mask has one bit set for each bit of the field: 0xF0 is bits 7 to 4, 0xC is bits 3 and 2,
  // and 0xC0000000 is bits 31 and 30. A mask of 0x0 was given and covers no bit, unlike "-", where
  // none was given.
  EXPECT_THAT(Rows(reader), ElementsAre(
      "PORT|A|A|0x5000|1|0x5|-",  // "#101"
      "PORT|B|B|0x501F|2|0x1F|-",
      "PORT|C|Decimal|0x5002|4|0x11|-",  // "017" is decimal
      "PORT|A.B0|B0|0x5000|1|-|0x1",
      "PORT|A.HI|HI|0x5000|1|-|0xF0",
      "PORT|A.MID|MID|0x5000|1|-|0xC",
      "PORT|A.ANY|ANY|0x5000|1|-|-",  // both reserved fields are gone
      "PORT|B.NOWIDTH|NOWIDTH|0x501F|2|-|0x200",
      "PORT|B.ZERO|ZERO|0x501F|2|-|0x0",
      "PORT|B.TOP|TOP|0x501F|2|-|0xC0000000",
      "PORT|B.OUT|OUT|0x501F|2|-|0x0",
      "PORT|B.ONELSB|ONELSB|0x501F|2|-|0x20"));
  XmlRegisterInfo info;
  // Index 6 is A.ANY: registers take 0 to 2, and B0, HI and MID take 3 to 5. Its row shows "-"
  // because maskGiven is false, yet the mask itself is all ones, so code that applies it without
  // looking at the flag covers the whole register.
  ASSERT_TRUE(reader.GetItem(6, info, true));
  EXPECT_EQ(info.mask, 0xFFFFFFFFu);
  ASSERT_TRUE(reader.GetItem(0, info, true));
  EXPECT_EQ(info.description, "binary reset value");
  // The valid range depends on the last argument: three registers alone end at index 2, and with
  // the nine fields the last index is 11. Both first indices past the end and a negative one are
  // refused.
  EXPECT_FALSE(reader.GetItem(3, info, false));
  EXPECT_FALSE(reader.GetItem(12, info, true));
  EXPECT_FALSE(reader.GetItem(-1, info, true));
  ASSERT_EQ(reader.GetInterruptCount(), 2);
  EXPECT_EQ(reader.GetInterruptText(0), "EXTI0 0x03");
  EXPECT_EQ(reader.GetInterruptText(1), "TIM1_UPD 0x1B");
}

TEST(XmlDeviceReader, NonsenseNumbersAreRefusedWithAWarning) {
  XmlDeviceReader reader;
  // Load writes its warnings while it runs, so the capture has to start before it. Load still
  // succeeds, because a bad number costs only that one value.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(reader.Load(Input("hostile/numbers.svd")));
  const std::string warnings = testing::internal::GetCapturedStderr();
  std::string expected = "Warning: XML device description \"" + Input("hostile/numbers.svd") + "\":";
  // These lines stand in the order the reader reports them. Raw strings keep the quotes around
  // names and values readable.
  for (const char* line : {
           R"(register "NEG": "size" is "-1", not a number of 32 bits; it is ignored.)",
           R"(register "NEG": "resetValue" is "0x", not a number of 32 bits; it is ignored.)",
           R"(register "WIDE": "addressOffset" is "99999999999999999999", not a number of 32 bits; it is ignored.)",
           R"(register "WIDE": "resetValue" is "4294967296", not a number of 32 bits; it is ignored.)",
           R"(register "TAIL": "size" is "8 bits", not a number of 32 bits; it is ignored.)",
           R"(register "D%s": "dim" is "-1", not a number of 32 bits; it is ignored.)",
           R"(register "E%s": "dim" is "0x", not a number of 32 bits; it is ignored.)",
           R"(register "Z%s" is an array of no copies; it is left out.)",
           R"(register "C%s" is an array of no copies; it is left out.)"}) {
    expected += std::string("\n") + line;
  }
  // Comparing the whole text, not parts of it, also proves that the header comes once and that
  // nothing else is reported.
  EXPECT_EQ(warnings, expected + "\n");
  // 4294967295 is the largest value that fits, so TAIL keeps its reset value of 0xFFFFFFFF, while
  // WIDE's 4294967296 is one too many and is dropped. An ignored size or offset reads as 0. Z%s
  // and C%s have no rows, as arrays of no copies leave nothing behind.
  EXPECT_THAT(Rows(reader), ElementsAre(
      "P|NEG|NEG|0x0|0|-|-",
      "P|WIDE|WIDE|0x0|0|-|-",
      "P|TAIL|TAIL|0x0|0|0xFFFFFFFF|-",
      "P|D%s|D%s|0x0|0|-|-",  // no array: one register as written
      "P|E%s|E%s|0x0|0|-|-"));
}

TEST(XmlDeviceReader, InheritsOverSeveralLevelsOnce) {
  XmlDeviceReader reader;
  ASSERT_TRUE(reader.Load(Input("inherit.svd")));
  // Copied registers keep their distance from the base but move to the deriving peripheral: PA's
  // 0x5000 and 0x5002 become 0x5005 and 0x5007 in PB, and 0x500A and 0x500C in PC. A peripheral's
  // own registers are listed before the inherited ones, which is why PC_OWN comes first despite
  // its higher address.
  EXPECT_THAT(Rows(reader), ElementsAre(
      "PA|ODR|ODR|0x5000|2|0x11|-",
      "PA|DDR|DDR|0x5002|2|0x11|-",        // size from ODR, not the device's 8 bits
      "PB|PB_ODR|PB_ODR|0x5005|2|0x11|-",  // copied once, though PC inherits through PB
      "PB|PB_DDR|PB_DDR|0x5007|2|0x11|-",
      "PC|PC_OWN|PC_OWN|0x500E|1|0x0|-",
      "PC|PC_ODR|PC_ODR|0x500A|2|0x0|-",
      "PC|PC_DDR|PC_DDR|0x500C|2|0x11|-",  // its base ODR's reset value comes first
      "PD|PD_X|PD_X|0x5010|1|-|-",         // unknown derivedFrom names are ignored
      "PA|ODR.F|F|0x5000|2|-|0xF0",
      "PA|ODR.G|G|0x5000|2|-|0xF0",
      "PB|PB_ODR.F|F|0x5005|2|-|0xF0",
      "PB|PB_ODR.G|G|0x5005|2|-|0xF0",      // copied fields find their bases too
      "PC|PC_ODR.F|F|0x500A|2|-|0xF0",
      "PC|PC_ODR.G|G|0x500A|2|-|0xF0"));
}

TEST(XmlDeviceReader, ConflictingNamesAreMadeUnique) {
  XmlDeviceReader reader;
  ASSERT_TRUE(reader.Load(Input("conflicts.svd")));
  // The first holder of a name keeps it and later ones in the same peripheral are numbered in
  // order of appearance, so the third SR becomes SR_conflict2. Only the full name changes; the
  // display name stays as it was.
  EXPECT_THAT(Rows(reader), ElementsAre(
      "U1|U1_SR|SR|0x100|1|-|-",
      "U1|U1_SR_conflict1|SR|0x101|1|-|-",
      "U1|U1_DR|DR|0x102|1|-|-",
      "U1|U1_SR_conflict2|Status again|0x103|1|-|-",
      "U2|U2_CR|CR|0x200|1|-|-",  // same name in two peripherals: both named by peripheral
      "U3|U3_CR|CR|0x300|1|-|-",
      "U4|U4_X_DR|X_DR|0x400|1|-|-",
      "U4|U4_X_DR_conflict1|X_DR|0x400|1|-|-"));  // the prefix is not doubled
}

TEST(XmlDeviceReader, DerivedFromLoopsAreCutWithAWarning) {
  XmlDeviceReader reader;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(reader.Load(Input("cycles.svd")));
  const std::string warnings = testing::internal::GetCapturedStderr();
  // One report for the file, one line for each record on a loop.
  std::string expected = "Warning: XML device description \"" + Input("cycles.svd") + "\":";
  // Reports come by level: peripherals, then registers, then fields. Registers and fields are
  // named by their full names, with the peripheral's prefix.
  for (const char* member : {"peripheral \"P1\"", "peripheral \"P2\"", "register \"P1_R1\"", "register \"P1_R2\"",
                             "field \"P1_R1.F1\"", "field \"P1_R1.F2\"", "field \"P1_R1.F3\""}) {
    expected += std::string("\nthe derivedFrom chain of ") + member + " leads back to it; its inheritance is ignored.";
  }
  EXPECT_EQ(warnings, expected + "\n");
  // Cutting a loop drops the inheritance but keeps the record with what it holds itself. P2 has no
  // rows, since it gets no registers from P1 once its link is ignored.
  EXPECT_THAT(Rows(reader), ElementsAre(
      "P1|P1_R1|P1_R1|0x0|1|-|-",
      "P1|P1_R2|P1_R2|0x0|1|-|-",
      "P1|P1_R1.F1|F1|0x0|1|-|-",
      "P1|P1_R1.F2|F2|0x0|1|-|-",
      "P1|P1_R1.F3|F3|0x0|1|-|-"));
}

// Gives a test files of its own. Write notes each path and TearDown deletes them, which happens
// even when a failed ASSERT leaves the test early.
class XmlDeviceFileTest : public testing::Test {
protected:
  std::string Write(const std::string& name, const std::string& text) {
    // The process number keeps test processes that run side by side from overwriting each other's
    // files. Within one process the name alone tells files apart.
    const std::string path = testing::TempDir() + "xmldevice_" + std::to_string(getpid()) + "_" + name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller loads it.
    std::ofstream(path) << text;
    files_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const std::string& path : files_) std::remove(path.c_str());
  }
  std::vector<std::string> files_;
};

TEST_F(XmlDeviceFileTest, ArraysAreCapped) {
  // BIG%s goes over the cap through dim, RNG%s through its index range, which overrides its dim of
  // 2.
  const std::string path = Write("big.svd", R"(<device><size>8</size><peripherals><peripheral><name>P</name>
<registers>
  <register><name>BIG%s</name><dim>100000</dim><dimIncrement>1</dimIncrement></register>
  <register><name>RNG%s</name><dim>2</dim><dimIndex>0-4294967295</dimIndex></register>
</registers></peripheral></peripherals></device>)");
  XmlDeviceReader reader;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(reader.Load(path));
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_THAT(warnings, HasSubstr("register \"BIG%s\" asks for 100000 array copies; only the first 65536 are made."));
  // The range 0 to 4294967295 includes both ends, so it asks for 4294967296 copies. That is one
  // more than 32 bits can count; a 32-bit counter would wrap to 0 and make the array look empty.
  EXPECT_THAT(warnings, HasSubstr("register \"RNG%s\" asks for 4294967296 array copies; only the first 65536 are made."));
  EXPECT_EQ(reader.GetItemCount(false), 2 * 65536);
  XmlRegisterInfo info;
  // The last copy that is kept: numbering starts at 0, so with an increment of 1 its name ends in
  // 65535 and its address is 65535.
  ASSERT_TRUE(reader.GetItem(65535, info, false));
  EXPECT_EQ(info.fullName, "BIG65535");
  EXPECT_EQ(info.address, 65535u);
}

TEST_F(XmlDeviceFileTest, LoadsEachFileOnceAndKeepsTheDeviceOnFailure) {
  const std::string path = Write("once.svd", "");
  {
    // The test later overwrites the file, so it works on a copy of values.svd. The block closes
    // both streams, so the copy is complete before it is loaded.
    std::ifstream source(Input("values.svd"));
    std::ofstream(path) << source.rdbuf();
  }
  XmlDeviceReader reader;
  EXPECT_EQ(reader.GetFileName(), "");
  EXPECT_FALSE(reader.Load(""));
  ASSERT_TRUE(reader.Load(path));
  const std::vector<std::string> before = Rows(reader);
  // Reading this text would make Load fail, so success with unchanged rows shows that a name
  // already loaded is answered without opening the file.
  std::ofstream(path) << "not XML any more";
  EXPECT_TRUE(reader.Load(path));  // the same name is not read again
  EXPECT_EQ(Rows(reader), before);

  // A failed load changes nothing: the file name, items and interrupts of the last good load all
  // remain.
  EXPECT_FALSE(reader.Load(Input("malformed.svd")));
  EXPECT_FALSE(reader.Load(Input("missing.svd")));
  EXPECT_EQ(reader.GetFileName(), path);
  EXPECT_EQ(Rows(reader), before);
  EXPECT_EQ(reader.GetInterruptCount(), 2);

  // Unlike the two failures above, this load succeeds and therefore replaces the old device,
  // leaving one with no items and no interrupts.
  EXPECT_TRUE(reader.Load(Input("notdevice.xml")));
  EXPECT_EQ(reader.GetFileName(), Input("notdevice.xml"));
  EXPECT_EQ(reader.GetItemCount(true), 0);
  EXPECT_EQ(reader.GetInterruptCount(), 0);

  EXPECT_TRUE(reader.Load(Input("uppercase.xml")));
  EXPECT_EQ(Rows(reader), std::vector<std::string>{"P|R|R|0x0|1|-|-"});
}

TEST(XmlDeviceReader, FileNamesAndSwitch) {
  // Only the endings ".ddf" and ".sfr" rule a name out, in upper case too. The dot is needed, so
  // "ddf" counts as XML, and the ending must match in full, so "x.ddfx" does as well. An empty
  // name does not count.
  const struct {
    const char* name;
    bool xml;
  } cases[] = {
      {"", false},      {"stm8.DDF", false},  {"io.sfr", false}, {"dev.xml", true},
      {"dev.svd", true}, {".ddf", false},      {"ddf", true},     {"x.ddfx", true},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlDeviceReader::IsXmlFileName(c.name), c.xml) << c.name;
  // This reader is shared by the whole process and starts disabled. The check below holds only
  // while nothing that ran earlier in the process has enabled it, and it stays enabled after this
  // test.
  XmlDeviceReader& reader = GetXmlDeviceReader();
  EXPECT_EQ(&reader, &GetXmlDeviceReader());
  EXPECT_FALSE(reader.IsEnabled());
  reader.Enable("on");
  EXPECT_TRUE(reader.IsEnabled());
}

}  // namespace
