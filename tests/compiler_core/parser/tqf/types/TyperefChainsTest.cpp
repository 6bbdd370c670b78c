// Long typeref chains answer from what an earlier walk remembered: the same answers as a
// walk record by record, also after a record of the chain changes.
#include "compiler_core/parser/tqf/types/typeref_chains.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

class TyperefChains : public TypeSystemFixture {
protected:
  // chain[0] is the innermost typedef (of `base`), chain.back() the outermost.
  std::vector<type_entry*> ChainOver(type_entry* base, int length) {
    std::vector<type_entry*> chain;
    for (int i = 0; i < length; ++i) chain.push_back(typedef_of(chain.empty() ? base : chain.back(), "t"));
    return chain;
  }

  // The reference: combine_qualifier_sets applied record by record.
  static qualifier_set WalkedQualifiers(type_entry* type, qualifier_set onto) {
    for (; type->kind == tk_typeref; type = type->typeref.referenced_type)
      onto = combine_qualifier_sets(onto, type->typeref.typeref_qualifiers);
    return onto;
  }

  // Qualifier sets with every corner the combination has: memory numbers with and without
  // tq_memory, extended bits with and without tq_extended, bits outside the basic ones.
  static qualifier_set RandomQualifiers(std::mt19937& random) {
    static const uint32_t kBits[] = {tq_const, tq_volatile, tq_restrict, tq_memory, tq_extended, 0x20, 0x40};
    qualifier_set set = empty_qualifier_set;
    for (uint32_t bit : kBits)
      if (random() % 3 == 0) set.qualifiers |= bit;
    if (random() % 2) set.qualifiers |= (random() % 4) << tq_memory_shift;
    if (random() % 2) set.extended = random() % 8;
    return set;
  }
};

TEST_F(TyperefChains, QualifiersCombineAsRecordByRecord) {
  std::mt19937 random(85);
  for (int round = 0; round < 300; ++round) {
    std::vector<type_entry*> chain = ChainOver(cached_integer_type(ik_int), 1 + int(random() % 40));
    for (type_entry* record : chain) record->typeref.typeref_qualifiers = RandomQualifiers(random);
    // Ask from several records in any order, so that walks stop at memos filled before.
    for (int ask = 0; ask < 6; ++ask) {
      type_entry* from = chain[random() % chain.size()];
      qualifier_set onto = RandomQualifiers(random);
      qualifier_set expected = WalkedQualifiers(from, onto);
      qualifier_set got = typeref_chain_qualifiers(from, onto);
      ASSERT_EQ(got.qualifiers, expected.qualifiers) << "round " << round << " ask " << ask;
      ASSERT_EQ(got.extended, expected.extended) << "round " << round << " ask " << ask;
    }
  }
}

TEST_F(TyperefChains, AnswersFollowAnAnnouncedChange) {
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* char_type = cached_integer_type(ik_char);
  std::vector<type_entry*> chain = ChainOver(int_type, 30);
  type_entry* top = chain.back();
  ASSERT_EQ(f_skip_typerefs(top), int_type);
  ASSERT_FALSE(typeref_chain_has_attached_type(top));
  ASSERT_FALSE(cumulative_type_qualifiers(top, false).qualifiers & tq_volatile);

  // Records in the middle change: the upper part of the chain sees it, the lower does not.
  typeref_chain_changed(chain[10]);
  chain[10]->typeref.referenced_type = char_type;
  typeref_chain_changed(chain[20]);
  chain[20]->typeref.typeref_qualifiers = {tq_volatile, 0};
  typeref_chain_changed(chain[15]);
  chain[15]->typeref.attached_type = int_type;
  EXPECT_EQ(f_skip_typerefs(top), char_type);
  EXPECT_EQ(f_skip_typerefs(chain[9]), int_type);
  EXPECT_TRUE(cumulative_type_qualifiers(top, false).qualifiers & tq_volatile);
  EXPECT_FALSE(cumulative_type_qualifiers(chain[19], false).qualifiers & tq_volatile);
  EXPECT_TRUE(typeref_chain_has_attached_type(top));
  EXPECT_FALSE(typeref_chain_has_attached_type(chain[14]));
}

TEST_F(TyperefChains, AnEndThatBecomesATypedefExtendsTheChain) {
  // The end is no typeref when walked, so nothing announces its change: lowering turns a
  // type record into a typedef of its stand-in in place.
  type_entry* end = alloc_type(tk_pointer);
  std::vector<type_entry*> chain = ChainOver(end, 20);
  ASSERT_EQ(f_skip_typerefs(chain.back()), end);
  type_entry* stand_in = cached_integer_type(ik_unsigned_int);
  set_type_kind(end, tk_typeref);
  end->typeref.referenced_type = stand_in;
  end->typeref.typeref_qualifiers = {tq_const, 0};
  EXPECT_EQ(f_skip_typerefs(chain.back()), stand_in);
  EXPECT_TRUE(cumulative_type_qualifiers(chain.back(), false).qualifiers & tq_const);
}

TEST_F(TyperefChains, ARecordRebuiltInPlaceChangesTheChainsThroughIt) {
  std::vector<type_entry*> rebuilt = ChainOver(cached_integer_type(ik_int), 20);
  ASSERT_EQ(f_skip_typerefs(rebuilt.back()), cached_integer_type(ik_int));
  set_type_kind(rebuilt[12], tk_void);
  EXPECT_EQ(f_skip_typerefs(rebuilt.back()), rebuilt[12]);

  std::vector<type_entry*> copied = ChainOver(cached_integer_type(ik_int), 20);
  ASSERT_EQ(f_skip_typerefs(copied.back()), cached_integer_type(ik_int));
  copy_type_contents(copied[12], typedef_of(cached_integer_type(ik_char), "c"), false);
  EXPECT_EQ(f_skip_typerefs(copied.back()), cached_integer_type(ik_char));
}

}  // namespace
