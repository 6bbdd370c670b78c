// The identifier table, the generic hash table, symbol records and entity numbers.
#include "compiler_core/parser/tqf/symbol_tbl/hash_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "tests/compiler_core/parser/tqf/scope_stk/ScopeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SymbolTable : public ScopeFixture {
protected:
  SymbolTable() { Start(ld_ansi_c); }
};

uint32_t Fold(const std::string& characters) {
  uint32_t h = 0;
  for (unsigned char c : characters) h = h * 73 + c;
  return h;
}

TEST_F(SymbolTable, ShortSpellingsAreHashedWholeAndLongOnesOverNineCharacters) {
  EXPECT_EQ(identifier_hash("abcdefghi", 9), Fold("abcdefghi"));
  // Length 10: characters 0, 1, 2, 4, 5, 6 and 7, 8, 9; character 3 takes no part.
  EXPECT_EQ(identifier_hash("abcdefghij", 10), Fold("abcefghij"));
  EXPECT_EQ(identifier_hash("abcXefghij", 10), identifier_hash("abcdefghij", 10));
  // Length 15: the first three, the three around the middle (6, 7, 8) and the last three.
  EXPECT_EQ(identifier_hash("0123456789abcde", 15), Fold("012678cde"));
}

TEST_F(SymbolTable, SpellingsOfOneBucketAreToldApartByLengthAndBytes) {
  identifier_entry* first;
  identifier_entry* second;
  identifier_entry* longer;
  EXPECT_EQ(find_or_enter_identifier("abcXefghij", 10, &first), nullptr);
  find_or_enter_identifier("abcYefghij", 10, &second);
  find_or_enter_identifier("abcYefghijabcYefghij", 20, &longer);
  EXPECT_NE(first, second);
  EXPECT_NE(second, longer);
  EXPECT_EQ(first->full_hash, second->full_hash);
  EXPECT_STREQ(first->spelling, "abcXefghij");
  EXPECT_EQ(identifier_of_spelling("abcXefghij", 10), first);
  EXPECT_EQ(identifier_of_spelling("abcYefghij", 10), second);
}

TEST_F(SymbolTable, AFoundIdentifierAnswersItsActiveChain) {
  symbol_entry* x = Declare(sk_variable, "x", At(1, 5));
  identifier_entry* identifier;
  EXPECT_EQ(find_or_enter_identifier("x", 1, &identifier), x);
  EXPECT_EQ(identifier, x->identifier);
}

TEST_F(SymbolTable, SpecialSpellingsTypedInSourceAreOrdinaryIdentifiers) {
  symbol_entry* unnamed = make_symbol(sk_class_or_struct, shared_unnamed_identifier(), At(1, 1));
  EXPECT_TRUE(is_unnamed_identifier(unnamed));
  identifier_entry* typed = Name("<unnamed>");
  EXPECT_NE(typed, shared_unnamed_identifier());
  EXPECT_NE(typed, unnamed_namespace_identifier());
  EXPECT_FALSE(is_unnamed_identifier(make_symbol(sk_variable, typed, At(1, 1))));
  EXPECT_NE(Name("<error>"), error_identifier());
  EXPECT_NE(fresh_unnamed_identifier(), fresh_unnamed_identifier());
  // A symbol made without an identifier carries the error identifier.
  EXPECT_EQ(make_symbol(sk_variable, nullptr, At(1, 1))->identifier, error_identifier());
}

uint32_t IntHash(const void* key) { return *static_cast<const uint32_t*>(key); }
bool SameInt(const void* value, const void* key) { return *static_cast<const uint32_t*>(value) == *static_cast<const uint32_t*>(key); }

TEST_F(SymbolTable, AHashTableGrowsPastOneEntryPerBucketToTheNextPrimeOfFourTimes) {
  generic_hash_table* table = make_hash_table(-1, 4, IntHash, SameInt);
  EXPECT_EQ(table->bucket_count, 5u);
  static uint32_t keys[7] = {3, 8, 13, 21, 34, 55, 89};
  for (int i = 0; i < 5; ++i) *hash_table_find_or_insert(table, &keys[i], true) = &keys[i];
  EXPECT_EQ(table->bucket_count, 5u);
  *hash_table_find_or_insert(table, &keys[5], true) = &keys[5];
  EXPECT_EQ(table->bucket_count, 29u);
  for (int i = 0; i < 6; ++i) {
    void** slot = hash_table_find_or_insert(table, &keys[i], false);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*slot, &keys[i]);
  }
  EXPECT_EQ(hash_table_find_or_insert(table, &keys[6], false), nullptr);
}

TEST_F(SymbolTable, TablePrimes) {
  EXPECT_EQ(next_table_prime(0), 1u);
  EXPECT_EQ(next_table_prime(20), 29u);
  EXPECT_EQ(next_table_prime(984), 1381u);
  EXPECT_EQ(next_table_prime(1916895569u), 1916895569u);
  EXPECT_NE(StopText([] { next_table_prime(1916895570u); }).find("next_table_prime: no table prime that large"),
            std::string::npos);
}

TEST_F(SymbolTable, AnInsertedEntryMustBeFilledBeforeTheNextSearch) {
  generic_hash_table* table = make_hash_table(file_scope_region_number, 10, IntHash, SameInt);
  static uint32_t key = 7;
  hash_table_find_or_insert(table, &key, true);
  EXPECT_NE(StopText([&] { hash_table_find_or_insert(table, &key, false); }).find("empty value slot"),
            std::string::npos);
}

TEST_F(SymbolTable, SettingAKindMakesItsSupplement) {
  symbol_entry* symbol = make_symbol(sk_class_or_struct, Name("S"), At(1, 8));
  ASSERT_NE(symbol->word2.class_info, nullptr);
  EXPECT_EQ(symbol->word2.class_info->class_scope_number, -1);
  EXPECT_EQ(symbol->word2.class_info->small_field, 2);
  EXPECT_TRUE(symbol->word2.class_info->flags2 & 0x08);  // made in C
  EXPECT_EQ(symbol->scope_number, -1);
  set_symbol_kind(symbol, sk_namespace_symbol);
  EXPECT_EQ(symbol->word2.namespace_info->namespace_symbol, symbol);
  set_symbol_kind(symbol, sk_projection);
  EXPECT_NE(symbol->value.projection, nullptr);
  EXPECT_NE(StopText([&] { set_symbol_kind(symbol, symbol_kind_count); }).find("set_symbol_kind: bad symbol kind"),
            std::string::npos);
  EXPECT_NE(StopText([] { alloc_template_symbol_supplement(sk_variable); })
                .find("alloc_template_symbol_supplement: bad symbol kind"),
            std::string::npos);
}

TEST_F(SymbolTable, SymbolsMapToTheirIlEntries) {
  symbol_entry* variable = make_symbol(sk_variable, Name("v"), At(1, 1));
  uint8_t kind = 99;
  EXPECT_EQ(il_entry_and_kind_for_symbol(variable, &kind), nullptr);
  EXPECT_EQ(kind, 0);
  EXPECT_NE(StopText([&] { il_entry_for_symbol(variable); }).find("il_entry_for_symbol: NULL assoc IL entry ptr"),
            std::string::npos);
  variable->value.variable = alloc_variable(2);
  EXPECT_EQ(il_entry_and_kind_for_symbol(variable, &kind), variable->value.variable);
  EXPECT_EQ(kind, iek_variable);
  EXPECT_EQ(source_entry_for_symbol(variable), &variable->value.variable->header);
  EXPECT_EQ(source_entry_for_symbol(make_symbol(sk_keyword, Name("if"), At(1, 1))), nullptr);
}

TEST_F(SymbolTable, TagsFormANameSpaceOfTheirOwnInCOnly) {
  EXPECT_EQ(name_space_of_kind[sk_class_or_struct], nsk_tag);
  EXPECT_EQ(name_space_of_kind[sk_label], nsk_label);
  language_dialect = ld_cplusplus;
  sym_tbl_init();
  EXPECT_EQ(name_space_of_kind[sk_enum], nsk_ordinary);
}

TEST_F(SymbolTable, EntityNumbersRememberTheirTranslationUnit) {
  int32_t first = new_entity_number();
  int32_t second = new_entity_number();
  EXPECT_EQ(second, first + 1);
  symbol_entry* symbol = make_symbol(sk_variable, Name("n"), At(1, 1));
  EXPECT_NE(StopText([&] { trans_unit_of_entry(symbol); }).find("trans_unit_of_entry:"), std::string::npos);
  symbol->scope_number = second;
  EXPECT_TRUE(entity_in_trans_unit(symbol, curr_translation_unit));
  EXPECT_NE(StopText([&] { trans_unit_of_entity_number(second + 100); }).find("bad entity number"),
            std::string::npos);
}

TEST_F(SymbolTable, StringHashTakesCharactersAsSignedBytes) {
  EXPECT_EQ(string_hash("ab"), uint32_t('a') * 33 + 'b');
  EXPECT_EQ(string_hash("\xff"), uint32_t(-1));
}

}  // namespace
