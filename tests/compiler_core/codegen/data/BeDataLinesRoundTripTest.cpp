// Generated initializers written as data lines into a real segment part and assembled by the
// built-in assembler: integers of one to eight bytes, negative values, address constants with
// offsets, strings with quotes, backslashes, tabs and control characters, raw bytes and zero
// fills. Every line passes the output generator's size check, and the object's bytes (and its
// relocations, for addresses) are those computed here. Its own program: an error counted by
// another test would keep the object from being written.
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/codegen/data/BeVariablesBasicType.h"
#include "compiler_core/codegen/data/BeVariablesTargetDependent.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "tests/compiler_core/output/elf/ElfFileView.h"
#include "tests/support/Stm8Interface.h"
#include "tests/support/TestSymbols.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace {

struct Relocation {
  uint32_t offset;
  int32_t addend;
};

TestSymbolFacts ExternalFacts(const std::string& name) {
  TestSymbolFacts facts;
  facts.name = name;
  facts.external = true;
  return facts;
}

class DataLinesRoundTrip : public testing::Test {
 protected:
  DataLinesRoundTrip() {
    InstallMessageGroups();
    UseStm8ElfObject(settings, std::make_shared<AsFactory>(Stm8Backend(), &Stm8AssemblerLanguage()), dir + "/m.o");
  }
  ~DataLinesRoundTrip() override { AcCore::Destroy(); }

  ElfFileView Object() const {
    std::ifstream file(dir + "/m.o", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return ElfFileView(bytes.str());
  }

  // Writes one random item and appends the bytes the assembler must make of it.
  void RandomItem(BeVariablesBasicType& writer, std::mt19937_64& random) {
    switch (random() % 6) {
      case 0: {  // an integer of one to eight bytes, often negative
        const uint32_t size = 1 + random() % 8;
        int64_t value = int64_t(random());
        if (random() % 2) value = -int64_t(random() % 300);
        writer.OutputLines(size, nullptr, value, random() % 2 == 0);
        for (uint32_t i = size; i-- > 0;) expected += char(i >= 8 ? 0 : uint64_t(value) >> (8 * i) & 0xFF);
        return;
      }
      case 1: {  // a string, terminated or not, with the characters a writer must escape
        static const std::string kAlphabet = std::string("ab\"\\\t\x01\x1F\x7F\x80\xFF ;,") + "01";
        std::vector<uint8_t> text(random() % 60);
        for (uint8_t& c : text) c = uint8_t(kAlphabet[random() % kAlphabet.size()]);
        if (random() % 4) text.push_back(0);
        writer.Bytes(text.size(), text.data(), 8);
        expected.append(text.begin(), text.end());
        return;
      }
      case 2: {  // raw bytes
        std::vector<uint8_t> bytes(1 + random() % 20);
        for (uint8_t& b : bytes) b = uint8_t(random());
        writer.WriteBytes(bytes.data(), bytes.size(), 1);
        expected.append(bytes.begin(), bytes.end());
        return;
      }
      case 3: {  // a zero fill
        const uint64_t size = 1 + random() % 30;
        writer.Zeros(size);
        expected.append(size, '\0');
        return;
      }
      default: {  // an address constant of two or four bytes with an offset
        const uint32_t size = random() % 2 ? 2 : 4;
        const int64_t offset = int64_t(random() % 600) - 100;
        writer.OutputLines(size, &target_, offset, true);
        relocations.push_back({uint32_t(expected.size()), int32_t(offset)});
        expected.append(size, '\0');
        return;
      }
    }
  }

  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  TemporaryFolder folder{"cgdata"};
  const std::string dir = folder.path().string();
  TestSymbol target_{ExternalFacts("target")};
  std::string expected;
  std::vector<Relocation> relocations;
};

TEST_F(DataLinesRoundTrip, EveryLineAssemblesToTheBytesMeant) {
  std::mt19937_64 random(20261228);
  ASSERT_FALSE(expected.size());
  {
    OgOutputConcrete output(settings, OgCompilerObjectWriters());
    output.BeginModule(nullptr);
    OgSegmentPart* part = output.CreateSegmentPart(".near.rodata", 1, 7, 2, 0);
    part->MarkWritable(false);
    part->MarkExecutable(false);
    part->DefineLabel(*output.PublicLabel("table", false), 0);
    BeVariablesTargetDependent target;
    {
      BeVariablesBasicType writer(output, "        ", false, target, *part, true);
      for (int i = 0; i < 400; ++i) RandomItem(writer, random);
    }
    output.EndModule(true, true);
  }
  ASSERT_GT(expected.size(), 4000u);
  ASSERT_GT(relocations.size(), 30u);
  const ElfFileView object = Object();
  const ElfFileView::SectionHeader* data = object.Find(".near.rodata");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(object.Contents(*data), expected);
  const ElfFileView::SectionHeader* table = object.Find(".rela.near.rodata");
  ASSERT_NE(table, nullptr);
  const std::vector<uint32_t> words = object.Words(*table);
  ASSERT_EQ(words.size(), 3 * relocations.size());
  for (size_t i = 0; i < relocations.size(); ++i) {
    EXPECT_EQ(words[3 * i], relocations[i].offset) << i;
    EXPECT_EQ(words[3 * i + 1] >> 8, object.SymbolIndex("target")) << i;
    EXPECT_EQ(int32_t(words[3 * i + 2]), relocations[i].addend) << i;
  }
}

}  // namespace
