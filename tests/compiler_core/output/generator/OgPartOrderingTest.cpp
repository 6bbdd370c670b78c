// The order segment parts are written in: by source position across segments, with a part
// that may not be reordered held in front of the next part of its segment.
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/output/generator/OgPartOrdering.h"
#include "tests/compiler_core/output/generator/PartTables.h"
#include "tests/support/TestSymbols.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

DiSourceRange LineRange(uint32_t first, uint32_t last) {
  return DiSourceRange(DiSourcePosition(first, 1, nullptr), DiSourcePosition(last, 1, nullptr));
}

class OgPartOrderingTest : public testing::Test {
protected:
  // Code of the lines: a statement at each end.
  OgSegmentPartConcrete& Code(const std::string& name, int32_t order, uint32_t first, uint32_t last) {
    OgSegmentPartConcrete& part = Part(name, order);
    part.AddStatement(di_expression, LineRange(first, first));
    part.AddText("NOP", 1);
    part.AddStatement(di_expression, LineRange(last, last));
    return part;
  }
  // Data of a variable declared at the line.
  OgSegmentPartConcrete& Data(const std::string& name, uint32_t line) {
    TestSymbolFacts facts;
    facts.name = "v" + std::to_string(symbols.size());
    facts.definedHere = true;
    facts.external = true;
    facts.position = LineRange(line, line);
    symbols.push_back(std::make_unique<TestSymbol>(facts));
    OgSegmentPartConcrete& part = Part(name, 2);
    part.DefineLabel(*tables.labels.LabelForSymbol(*symbols.back()), 0);
    part.AddText("DC8 1", 1);
    return part;
  }
  OgSegmentPartConcrete& Part(const std::string& name, int32_t order) {
    parts.push_back(std::make_unique<OgNormalSegmentPart>(name, 1, 1, 0, order, 0));
    return *parts.back();
  }
  // The input index of each part in the order made.
  std::vector<size_t> Ordered(bool restricted) {
    std::vector<OgSegmentPartConcrete*> list;
    for (const auto& part : parts) list.push_back(part.get());
    OrderSegmentParts(list, tables.labels, restricted);
    std::vector<size_t> indices;
    for (OgSegmentPartConcrete* part : list)
      for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].get() == part) indices.push_back(i);
    return indices;
  }

  PartTables tables;
  std::vector<std::unique_ptr<TestSymbol>> symbols;
  std::vector<std::unique_ptr<OgSegmentPartConcrete>> parts;
};

TEST_F(OgPartOrderingTest, UnrestrictedEveryPartFollowsTheSource) {
  Code("CODE", 0, 30, 31);
  Code("CODE", 0, 10, 12);
  Data("DATA", 20);
  Code("CODE", 1, 10, 11);
  Part("CODE", 2);  // no source at all
  EXPECT_EQ(Ordered(false), (std::vector<size_t>{1, 3, 2, 0, 4})) << "equal starts keep their input order";
}

TEST_F(OgPartOrderingTest, APartThatMayNotBeReorderedHoldsTheNextPartOfItsSegment) {
  Code("CODE", 0, 30, 31);
  Data("DATA", 5);
  Code("CODE", 2, 1, 2);
  Code("CODE", 2, 20, 21);
  EXPECT_EQ(Ordered(true), (std::vector<size_t>{1, 0, 2, 3})) << "2 follows 0 although it starts at line 1";
}

TEST_F(OgPartOrderingTest, DataByWhereItEndsCodeByWhereItStarts) {
  Code("CODE", 2, 12, 20);
  Data("DATA", 10);
  Data("DATA", 13);
  EXPECT_EQ(Ordered(true), (std::vector<size_t>{1, 0, 2}));
}

TEST_F(OgPartOrderingTest, APartWithoutSourceStandsWhereThePartBeforeItInItsChainDoes) {
  Code("CODE", 0, 20, 21);
  Part("CODE", 2);
  Code("OTHER", 2, 25, 26);
  Code("CODE", 2, 22, 23);
  EXPECT_EQ(Ordered(true), (std::vector<size_t>{0, 1, 3, 2}));
}

// Code the compiler made from copies in several functions (its label names no symbol of the
// source) stands where it would without debug information, whatever lines its statements
// name.
TEST_F(OgPartOrderingTest, CodeOfNoSourceSymbolIsNotPlacedByItsStatements) {
  Code("CODE", 0, 30, 31);
  OgSegmentPartConcrete& made = Code("CODE", 0, 10, 12);
  made.DefineLabel(*tables.labels.NewLocalLabel("?Subroutine", true), 0);
  Code("CODE", 0, 20, 21);
  EXPECT_EQ(Ordered(false), (std::vector<size_t>{2, 0, 1}));
}

}  // namespace
