// KOBIN resource tuple records: flags, optional fields, element indices, and one record per
// distinct tuple.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler_core/output/cfi/OgKobinResourceTupleWriter.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Element = DiResourceTuple::Element;

// Encodes small register tuples and compares the records byte for byte with literals. Registers
// supplies nine whole resources, First takes a prefix of them, a pool turns that into a tuple, and
// Record passes one tuple through a new writer. The later tests keep a single writer across calls,
// because what it remembers of earlier tuples is what they check.
struct Registers {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  std::vector<OgCfiResourceRef> r;
  Registers() {
    for (int i = 0; i < 9; ++i) r.push_back(names.AddResource("R" + std::to_string(i), 8));
  }
  DiResourceTuple::Elements First(int count) const {
    DiResourceTuple::Elements elements;
    for (int i = 0; i < count; ++i) elements.emplace_back(r[static_cast<std::size_t>(i)]);
    return elements;
  }
};

Bytes Record(const DiResourceTuple& tuple, std::uint32_t namesId) {
  OgKobinResourceTupleWriter writer;
  ByteVector out;
  writer.Write(tuple, out, namesId);
  return out.Bytes();
}

TEST(OgKobinResourceTupleWriter, FlagsAndOptionalFields) {
  Registers t;
  DiResourceTuplePool pool;
  struct Case {
    DiResourceTuple tuple;
    std::uint32_t namesId;
    Bytes record;
  };
  // The third byte holds flags: 1 marks a number, 2 a missing names id, and the bits above them a
  // count code, 0 to 3 for one to four elements, 4 for eight, 5 for a count written out. So 23 is
  // 5 x 4 + 3: number 9, no names id, count 5. The cases are initialized in order, so the fifth
  // interns its tuple before the sixth asks for the same one with a number.
  const Case cases[] = {
      {pool.Intern(t.First(1)), 3, {217, 3, 0, 3, 0}},
      {pool.InternNumbered(t.First(2), 5), 0, {217, 4, 7, 5, 0, 1}},
      {pool.Intern(t.First(3)), 1, {217, 5, 8, 1, 0, 1, 2}},
      {pool.Intern(t.First(4)), 0, {217, 5, 14, 0, 1, 2, 3}},
      {pool.Intern(t.First(5)), 2, {217, 8, 20, 2, 5, 0, 1, 2, 3, 4}},
      {pool.InternNumbered(t.First(5), 9), 2, {217, 8, 20, 2, 5, 0, 1, 2, 3, 4}},  // pooled: no number
      {DiResourceTuplePool().InternNumbered(t.First(5), 9), 0, {217, 8, 23, 9, 5, 0, 1, 2, 3, 4}},
      {DiResourceTuplePool().InternNumbered(t.First(5), 9), 4, {217, 9, 21, 9, 4, 5, 0, 1, 2, 3, 4}},
      {pool.Intern(t.First(8)), 0, {217, 9, 18, 0, 1, 2, 3, 4, 5, 6, 7}},
      {DiResourceTuple(), 0, {217, 2, 22, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Record(c.tuple, c.namesId), c.record) << ::testing::PrintToString(c.record);
}

TEST(OgKobinResourceTupleWriter, EqualTuplesShareTheFirstRecord) {
  Registers t;
  OgKobinResourceTupleWriter writer;
  ByteVector out;
  DiResourceTuplePool one, two;
  EXPECT_EQ(writer.Write(one.Intern(t.First(2)), out, 0), 0u);
  const std::size_t written = out.Size();
  EXPECT_EQ(writer.Write(two.InternNumbered(t.First(2), 4), out, 0), 0u) << "numbers take no part";
  EXPECT_EQ(out.Size(), written);
  EXPECT_EQ(writer.Write(one.Intern(t.First(3)), out, 0), 1u);
}

TEST(OgKobinResourceTupleWriter, PartialResourcesStopWithoutARecord) {
  Registers t;
  OgKobinResourceTupleWriter writer;
  ByteVector out;
  DiResourceTuplePool pool;
  // Each differs from a whole resource of width 8 in its own way, so a check of only one of the
  // two numbers would let a case through.
  for (const Element& partial : {Element(t.r[0], 4, 0), Element(t.r[0], 4, 4), Element(t.r[0], 8, 1)}) {
    // The whole element stands first, so a writer that emitted elements before checking them all
    // would leave bytes in out.
    EXPECT_NE(StopReport([&] { writer.Write(pool.Intern({Element(t.r[1]), partial}), out, 0); })
                  .find(InternalErrorReport("Partial resources in a DiResourceTuple not supported in KOBIN")),
              std::string::npos);
  }
  EXPECT_TRUE(out.Empty());
  EXPECT_EQ(writer.Write(pool.Intern(t.First(1)), out, 0), 0u) << "nothing was registered";
}

}  // namespace
