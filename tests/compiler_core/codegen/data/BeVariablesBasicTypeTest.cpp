// Data lines as the writer makes them: exact texts and byte counts of items, packed lines, byte
// arrays, string lines with their escapes, zero fills, address constants, and the sizes and
// character widths it refuses.
#include "compiler_core/codegen/data/BeVariablesBasicType.h"

#include "compiler_core/codegen/data/BeVariablesTargetDependent.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/codegen/RecordingOutput.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"
#include "tests/compiler_core/util/scalar/ScalarTestSupport.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

class FillingTarget final : public BeVariablesTargetDependent {
 public:
  const char* FillDirective() const override { return "FILL8"; }
};

class DataLines : public ObjectsFixture {
 protected:
  // The lines written by `write` through a fresh writer (destroyed before answering).
  template <typename Write>
  Lines Written(Write write, bool littleEndian = false, bool pack = true) {
    RecordingPart part("DATA", "");
    {
      BeVariablesBasicType writer(output, "        ", littleEndian, target, part, pack);
      write(writer);
    }
    return part.Lines();
  }
  static std::vector<uint8_t> Text(const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
  }
  // A symbol whose label the output names `name`, of a type in the near memory.
  PaSymbol* Labelled(const char* name) {
    variable_entry* record = alloc_variable(1);
    record->type = integer(ik_int)->WithMemoryAttribute(5)->FrontEndType();
    PaSymbol* symbol = VariableSymbolFor(record);
    output.Name(*symbol, name);
    return symbol;
  }

  RecordingOutput output;
  BeVariablesTargetDependent target;
};

TEST_F(DataLines, ItemsInDecimalAndHexadecimal) {
  struct Case {
    uint32_t size;
    int64_t value;
    bool hexadecimal;
    const char* line;
  } cases[] = {
      {1, -1, false, "        DC8 -1|1"},
      {1, -1, true, "        DC8 0FFH|1"},
      {2, 0x1234, true, "        DC16 1234H|2"},
      {2, -2, false, "        DC16 -2|2"},
      {3, -1, false, "        DC24 16777215|3"},  // no sign for three bytes: masked
      {4, 0xABCDEF01, true, "        DC32 0ABCDEF01H|4"},
      {1, 300, false, "        DC8 44|1"},  // masked to the item
      {1, 9, true, "        DC8 9H|1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Written([&](BeVariablesBasicType& w) { w.OutputLines(c.size, nullptr, c.value, c.hexadecimal); }),
              Lines{c.line})
        << c.line;
}

// A 32-bit float is one word: its bit pattern in hexadecimal, nothing asked beyond it.
TEST_F(DataLines, AFloatIsItsBitPattern) {
  PaType* single = of(cached_float_type(fk_float));
  ASSERT_EQ(single->Size(), 4u);
  EXPECT_EQ(Written([&](BeVariablesBasicType& w) { w.Float(single, scalar_test::FromFloat(1.5f)); }),
            Lines{"        DC32 3FC00000H|4"});
  EXPECT_EQ(Written([&](BeVariablesBasicType& w) { w.Float(single, scalar_test::FromFloat(-0.0f)); }),
            Lines{"        DC32 80000000H|4"});
}

TEST_F(DataLines, ItemsOfOneDirectiveShareLinesBelowEightyCharacters) {
  EXPECT_EQ(Written([](BeVariablesBasicType& w) {
              for (int64_t v : {1, 2, 3}) w.OutputLines(1, nullptr, v, false);
            }),
            Lines{"        DC8 1, 2, 3|3"});
  // Another directive starts a new line; without packing every item is a line.
  EXPECT_EQ(Written([](BeVariablesBasicType& w) {
              w.OutputLines(1, nullptr, 1, false);
              w.OutputLines(2, nullptr, 2, false);
              w.OutputLines(1, nullptr, 3, false);
            }),
            (Lines{"        DC8 1|1", "        DC16 2|2", "        DC8 3|1"}));
  EXPECT_EQ(Written(
                [](BeVariablesBasicType& w) {
                  for (int64_t v : {1, 2}) w.OutputLines(1, nullptr, v, false);
                },
                false, false),
            (Lines{"        DC8 1|1", "        DC8 2|1"}));
  const Lines many = Written([](BeVariablesBasicType& w) {
    for (int i = 0; i < 100; ++i) w.OutputLines(2, nullptr, 0x1234, true);
  });
  uint64_t bytes = 0;
  for (const std::string& line : many) {
    const std::string text = line.substr(0, line.find('|'));
    EXPECT_LT(text.size() + 3, 80u) << text;
    // A line takes every item that fits.
    if (&line != &many.back()) {
      EXPECT_GE(text.size() + 2 + 5 + 3, 80u) << text;
    }
    bytes += std::stoul(line.substr(line.find('|') + 1));
  }
  EXPECT_EQ(bytes, 200u);
}

TEST_F(DataLines, WideItemsSplitIntoAHighAndALowPart) {
  auto six = [](BeVariablesBasicType& w) { w.OutputLines(6, nullptr, 0x123456789ABC, true); };
  EXPECT_EQ(Written(six), (Lines{"        DC16 1234H|2", "        DC32 56789ABCH|4"}));
  EXPECT_EQ(Written(six, true), (Lines{"        DC32 56789ABCH|4", "        DC16 1234H|2"}));
  EXPECT_EQ(Written([](BeVariablesBasicType& w) { w.OutputLines(8, nullptr, -1, false); }),
            (Lines{"        DC32 -1, 4294967295|8"}));
}

TEST_F(DataLines, AddressConstants) {
  PaSymbol* x = Labelled("x");
  EXPECT_EQ(Written([&](BeVariablesBasicType& w) {
              w.OutputLines(2, x, 0, true);
              w.OutputLines(2, x, 5, true);
              w.OutputLines(2, x, 0xAB, true);
              // Before the symbol: a subtraction, not an offset masked far beyond it.
              w.OutputLines(2, x, -3, true);
            }),
            Lines{"        DC16 x, x + 5H, x + 0ABH, x - 3H|8"});
  // A label in an item wider than four bytes must name memory with pointers of 32 bits at most.
  EXPECT_EQ(Written([&](BeVariablesBasicType& w) { w.OutputLines(6, x, 4, true); }),
            (Lines{"        DC16 0H|2", "        DC32 x + 4H|4"}));
  variable_entry* bare = alloc_variable(1);
  bare->type = cached_integer_type(ik_int);
  EXPECT_EQ(StopReport(
                [&] { Written([&](BeVariablesBasicType& w) { w.OutputLines(6, VariableSymbolFor(bare), 0, true); }); }),
            InternalErrorReport("Oops can't point to this memory") + " Fatal error detected, aborting.");
}

TEST_F(DataLines, SizesOutsideOneToEightAreRefused) {
  for (uint32_t size : {0u, 9u})
    EXPECT_EQ(StopReport([&] { Written([&](BeVariablesBasicType& w) { w.OutputLines(size, nullptr, 0, false); }); }),
              "Internal error: [BeVariablesBasicType - OutputLines]: Funny size Fatal error detected, aborting.");
}

TEST_F(DataLines, ShortTerminatedStringsAreStringLines) {
  const std::vector<uint8_t> ab = Text("ab");
  EXPECT_EQ(Written([&](BeVariablesBasicType& w) { w.Bytes(ab.size(), ab.data(), 8); }), Lines{"        DC8 \"ab\"|3"});
  const std::vector<uint8_t> escaped = Text("q\"b\\t\tc\001\377");
  EXPECT_EQ(Written([&](BeVariablesBasicType& w) { w.Bytes(escaped.size(), escaped.data(), 8); }),
            Lines{"        DC8 \"q\\\"b\\\\t\\tc\\001\\377\"|10"});
  // Fifty bytes with the zero still make a string line; one more are bytes.
  const std::vector<uint8_t> fifty = Text(std::string(49, 'a'));
  EXPECT_EQ(Written([&](BeVariablesBasicType& w) { w.Bytes(fifty.size(), fifty.data(), 8); }).size(), 1u);
  const std::vector<uint8_t> sixty = Text(std::string(60, 'a'));
  const Lines bytes = Written([&](BeVariablesBasicType& w) { w.Bytes(sixty.size(), sixty.data(), 8); });
  ASSERT_EQ(bytes.size(), 8u);
  EXPECT_EQ(bytes.front(), "        DC8 61H, 61H, 61H, 61H, 61H, 61H, 61H, 61H|8");
  EXPECT_EQ(bytes.back(), "        DC8 61H, 61H, 61H, 61H, 0|5");
}

TEST_F(DataLines, OtherCharacterArraysAreBytes) {
  const uint8_t inner[] = {'a', 0, 'b', 0};
  EXPECT_EQ(Written([&](BeVariablesBasicType& w) { w.Bytes(sizeof inner, inner, 8); }),
            Lines{"        DC8 61H, 0, 62H, 0|4"});
  const uint8_t unterminated[] = {10, 31, 255, 9};
  EXPECT_EQ(Written([&](BeVariablesBasicType& w) { w.Bytes(sizeof unterminated, unterminated, 8); }),
            Lines{"        DC8 0AH, 1FH, 0FFH, 9|4"});
  // Wide characters in the target's byte order, with the directive of their size.
  const uint8_t wide[] = {0x12, 0x34, 0, 5, 0, 0};
  EXPECT_EQ(Written([&](BeVariablesBasicType& w) { w.WideBytes(sizeof wide, wide, 2, 2); }),
            Lines{"        DC16 1234H, 5, 0|6"});
  const uint8_t wide24[] = {0, 0, 0x41, 0, 0, 0};
  EXPECT_EQ(Written([&](BeVariablesBasicType& w) { w.Bytes(sizeof wide24, wide24, 24); }),
            Lines{"        DC24 41H, 0|6"});
  EXPECT_EQ(StopReport([&] { Written([&](BeVariablesBasicType& w) { w.Bytes(sizeof wide, wide, 12); }); }),
            InternalErrorReport("BeVariablesBasicType - unexpected char size") + " Fatal error detected, aborting.");
}

TEST_F(DataLines, ZeroFills) {
  EXPECT_EQ(Written([](BeVariablesBasicType& w) { w.Zeros(20); }),
            Lines{"        DC8 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0|20"});
  // The fill joins a pending line of its directive.
  EXPECT_EQ(Written([](BeVariablesBasicType& w) {
              w.OutputLines(1, nullptr, 7, false);
              w.Zeros(2);
            }),
            Lines{"        DC8 7, 0, 0|3"});
  FillingTarget filling;
  RecordingPart part("DATA", "");
  { BeVariablesBasicType(output, "        ", false, filling, part, true).Zeros(20); }
  EXPECT_EQ(part.Lines(), Lines{"        FILL8 20|20"});
}

}  // namespace
