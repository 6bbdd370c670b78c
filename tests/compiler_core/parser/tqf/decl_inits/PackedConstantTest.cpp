// Integer aggregates packed into LEB128 byte strings at the end of their initializer, the
// sparse and non-integer aggregates left as ordinary constants, and the pool that holds the
// elements meanwhile.
#include "tests/compiler_core/parser/tqf/decl_inits/InitializerFixture.h"

#include "compiler_core/parser/tqf/decl_inits/pooled_constants.h"

namespace {

class PackedConstants : public InitializerFixture {};

TEST_F(PackedConstants, IntegerArraysPackOneNumberPerElement) {
  struct Case {
    const char* text;
    const char* bytes;
  } cases[] = {
      {"static const unsigned char t[4] = {1, 2, 200, 0};", "01 02 C8 01 00"},
      {"static const signed char t[2] = {-1, 64};", "7F C0 00"},
      {"static int t[2][2] = {{1}, {-65}};", "01 00 BF 7F 00"},
      {"static unsigned t[1] = {65535u};", "FF FF 03"},
      {"static long t[3];", "no constant"},
      {"static double t[2] = {1.0, 2.0};", "kind 10"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Unit(c.text), std::vector<std::string>{}) << c.text;
    EXPECT_EQ(Packed("t"), c.bytes) << c.text;
    EXPECT_EQ(PaPooledConstantsInUse(), 0u) << c.text;
  }
}

TEST_F(PackedConstants, ZeroFillCountsOneByteForEachIntegerLeftOut) {
  EXPECT_EQ(Unit("static int a[100] = {1};"), std::vector<std::string>{});
  constant_entry* a = ConstantOf("a");
  ASSERT_EQ(a->kind, ck_encoded_aggregate);
  ASSERT_EQ(a->encoded.length, 100u);
  EXPECT_EQ(a->encoded.bytes[0], 1);
  EXPECT_EQ(a->encoded.bytes[99], 0);
}

TEST_F(PackedConstants, ASparseLargeObjectStaysAnOrdinaryAggregate) {
  EXPECT_EQ(Unit("static char big[30000][4] = {1};"), std::vector<std::string>{});
  EXPECT_EQ(Packed("big"), "kind 10");
  EXPECT_EQ(ElementsOf("big"), "{{1}}");
  EXPECT_EQ(PaPooledConstantsInUse(), 0u);
  // The same share of a smaller object packs.
  EXPECT_EQ(Unit("static char small[100][4] = {1};"), std::vector<std::string>{});
  EXPECT_EQ(ConstantOf("small")->encoded.length, 400u);
}

TEST_F(PackedConstants, ThePoolFreesItsBlocksWithTheLastRecord) {
  constant_entry* first = PaNewPooledConstant();
  constant_entry* second = PaNewPooledConstant();
  EXPECT_TRUE(is_pooled_constant(first));
  EXPECT_EQ(PaPooledConstantsInUse(), 2u);
  PaReleasePooledConstant(first);
  PaReleasePooledConstant(second);
  EXPECT_EQ(PaPooledConstantsInUse(), 0u);
  constant_entry* again = PaNewPooledConstant();
  EXPECT_TRUE(is_pooled_constant(again));
  PaReleasePooledConstant(again);
  // A record the pool never gave out (or gave back already) is not taken back.
  constant_entry outside{};
  for (constant_entry* record : {&outside, again}) {
    EXPECT_THROW(PaReleasePooledConstant(record), MsConsoleException);
    std::string report = TakePrinted();
    EXPECT_NE(report.find("assertion failed: PaReleasePooledConstant: the record is not pooled (PaTQF"),
              std::string::npos)
        << report;
  }
}

TEST_F(PackedConstants, FinalizingCopiesPooledRecordsIntoTheRegion) {
  Unit("int x;");
  constant_entry value{};
  integer_constant_of_kind(&value, 7, ik_int);
  constant_entry* element = copy_scalar_initializer_constant(&value);
  ASSERT_TRUE(is_pooled_constant(element));
  constant_entry* aggregate = make_pooled_aggregate(VariableOf("x")->type, element, element);
  constant_entry* final = finalize_pooled_constant(aggregate);
  EXPECT_EQ(final->kind, ck_aggregate);
  EXPECT_FALSE(is_pooled_constant(final->aggregate.first));
  EXPECT_EQ(final->aggregate.first->integer.value, 7u);
  EXPECT_EQ(PaPooledConstantsInUse(), 0u);
}

}  // namespace
