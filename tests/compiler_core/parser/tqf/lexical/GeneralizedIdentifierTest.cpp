// Generalized identifiers: a plain identifier in C, qualified names coalesced into one token
// at the first qualifier, the "::" of a new-expression left alone, the forms a caller forbids,
// operator function names with their memories, and the names of template template arguments.
#include "tests/compiler_core/parser/tqf/lexical/LexerFixture.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Checks how figis folds a qualified, operator, conversion or destructor name into a single
// identifier token whose locator carries the qualifier, flags and operator data. A test declares
// symbols in a table, Cplusplus lexes a text up to its first token, and figis then asks the lookup
// hooks, which answer from that table. Results are read from curr_token, and the next get_token
// shows where scanning stopped. The hooks are global, so the fixture installs them for each test
// and clears them afterwards.
constexpr uint8_t heap_memory = 3;
constexpr uint8_t stackless_memory = 4;

// What name lookup would find: symbols by spelling and the qualifier each lookup was made in.
struct NameTable {
  // Keyed by spelling and not by identifier entry, because Cplusplus builds a fresh identifier
  // table after Declare has made its symbols; the entries of the two tables are unrelated, but the
  // spellings still match.
  std::map<std::string, symbol_entry*> symbols;
  std::vector<std::pair<std::string, void*>> lookups;
};
// The hook lambdas capture nothing, so they reach the running test's table through this pointer.
NameTable* names;

class GeneralizedIdentifier : public LexerFixture {
protected:
  GeneralizedIdentifier() {
    names = &table_;
    // Every lookup is logged before the search, so failed ones count too. The qualifier is kept as
    // the raw pointer passed in, which lets a test tell the scope a name was sought in.
    generalized_identifier_lookup.lookup_name = [](id_locator* locator, void* qualifier, bool) -> symbol_entry* {
      names->lookups.emplace_back(locator->identifier->spelling, qualifier);
      auto found = names->symbols.find(locator->identifier->spelling);
      return found == names->symbols.end() ? nullptr : found->second;
    };
    // Qualifiers and plain names share one log, so its order is the order in which figis asked.
    generalized_identifier_lookup.lookup_qualifier = generalized_identifier_lookup.lookup_name;
    // Answers stackless for every keyword but __heap; that suffices because Cplusplus registers
    // only __heap and __tiny.
    generalized_identifier_lookup.memory_of_keyword = [](const identifier_entry* keyword) -> uint8_t {
      return std::string(keyword->spelling) == "__heap" ? heap_memory : stackless_memory;
    };
    generalized_identifier_lookup.memory_allows_dynamic_allocation = [](uint8_t memory) { return memory == heap_memory; };
    generalized_identifier_lookup.default_data_memory = []() -> uint8_t { return heap_memory; };
    // The fixture's classes are no template instances: nothing to define.
    generalized_identifier_lookup.complete_qualifier_class = [](type_entry*) {};
    fe_adapter_hooks.default_memory_attribute_is = [](uint32_t memory) { return memory == heap_memory; };
    // The reverse mapping, from a memory back to its keyword, is what an operator name needs when
    // it spells out a memory other than the default.
    fe_adapter_hooks.memory_attribute_keyword = [](uint32_t memory) { return memory == heap_memory ? "__heap" : "__tiny"; };
    generalized_identifier_settings.array_new_and_delete = true;
  }
  ~GeneralizedIdentifier() override {
    generalized_identifier_lookup = {};
    generalized_identifier_settings = {};
  }

  // Mode has to run before the two registrations, since it replaces the identifier table and would
  // drop them. The final get_token makes the first token current, which is the state figis starts
  // from.
  void Cplusplus(const std::string& text) {
    lexical_init_for_compilation();  // drops the tokens a peek of the last source left waiting
    Mode(ld_cplusplus);
    register_keyword(tok_zrn_memory_attribute, "__heap");
    register_keyword(tok_zrn_memory_attribute, "__tiny");
    Source(text);
    get_token();
  }
  // Namespaces and classes get the value a qualifier needs, a namespace entry or a type; other
  // kinds stay bare symbols. Declaring a spelling again replaces the earlier symbol in the table.
  symbol_entry* Declare(const char* spelling, uint8_t kind) {
    identifier_entry* identifier = nullptr;
    find_or_enter_identifier(spelling, std::strlen(spelling), &identifier);
    symbol_entry* symbol = make_symbol(kind, identifier, null_source_position);
    if (kind == sk_namespace_symbol) symbol->value.namespace_entry_value = alloc_namespace(0);
    if (kind == sk_class_or_struct) {
      symbol->value.type = alloc_type(tk_struct);
      symbol->value.type->type_flags &= ~tf_incomplete;  // a defined class: it may qualify names
    }
    table_.symbols[spelling] = symbol;
    return symbol;
  }
  static std::string Spelling() { return curr_token.locator.identifier->spelling; }

  NameTable table_;
};

TEST_F(GeneralizedIdentifier, InCANameIsThePlainIdentifier) {
  Mode(ld_ansi_c);
  Source("a b ;");
  get_token();
  EXPECT_TRUE(figis(0, nullptr));
  EXPECT_TRUE(curr_token.locator.byte & gsf_resolved);
  EXPECT_EQ(Spelling(), "a");
  get_token();
  // The first call moves from a to b, this one to the semicolon, where figis must answer false and
  // leave the token alone.
  get_token();
  EXPECT_FALSE(figis(0, nullptr));
  EXPECT_EQ(curr_token.code, tok_semicolon);
  // In C the name is marked resolved without a single lookup.
  EXPECT_TRUE(table_.lookups.empty());
}

TEST_F(GeneralizedIdentifier, AQualifiedNameBecomesOneTokenAtItsFirstQualifier) {
  Declare("A", sk_namespace_symbol);
  symbol_entry* b = Declare("B", sk_class_or_struct);
  Cplusplus("  A::B::c = 1;");
  // Taken while A is still the current token, so the comparison below shows that the folded token
  // keeps the sequence number of its first qualifier and not that of c.
  uint32_t first_tsn = curr_token.tsn;
  ASSERT_TRUE(figis(0, nullptr));
  EXPECT_EQ(curr_token.code, tok_identifier);
  EXPECT_EQ(Spelling(), "c");
  // The two leading spaces put A in column 3; c itself stands in column 9, so this tells the start
  // of the whole name from the start of its last part.
  EXPECT_EQ(curr_token.start.column, 3);
  EXPECT_EQ(curr_token.locator.position.column, 3);
  EXPECT_EQ(curr_token.tsn, first_tsn);
  // Only the innermost qualifier is kept: the type of B, not the namespace A.
  EXPECT_EQ(curr_token.locator.qualifier, b->value.type);
  EXPECT_TRUE(curr_token.locator.name_flags & gnf_qualified);
  EXPECT_TRUE(curr_token.locator.state_flags & lsf_class_qualified);
  // B was looked up in A, and a second scan of the resolved token looks nothing up.
  ASSERT_EQ(table_.lookups.size(), 2u);
  // Entry 0 is A and entry 1 is B, sought in A's namespace entry. The count of 2 also shows that
  // c, the final name, is not looked up here.
  EXPECT_EQ(table_.lookups[1].second, table_.symbols["A"]->value.namespace_entry_value);
  EXPECT_TRUE(figis(0, nullptr));
  EXPECT_EQ(table_.lookups.size(), 2u);
  get_token();
  EXPECT_EQ(curr_token.code, tok_assign);
}

TEST_F(GeneralizedIdentifier, TheColonsOfAGlobalNewAreLeftForTheNewExpression) {
  Cplusplus("::new int;");
  // To learn that new follows, figis has to look past the colons; it must then put things back so
  // that both tokens can still be read in order.
  EXPECT_FALSE(figis(0, nullptr));
  EXPECT_EQ(curr_token.code, tok_colon_colon);
  get_token();
  EXPECT_EQ(curr_token.code, tok_kw_new);
}

TEST_F(GeneralizedIdentifier, FormsTheCallerForbidsAreReportedAtTheName) {
  Declare("A", sk_namespace_symbol);
  struct Case {
    const char* text;
    uint32_t flags;
    const char* message;
  };
  // A forbidden form is reported but still folded into an identifier, so the caller can carry on.
  // In the last case the flag bans only a leading "::", and A::c has a named qualifier, so no
  // message is expected.
  for (const Case& c : {Case{"A::c;", fgf_no_qualified_names, "1: Error[Pe283]"},
                        Case{"::c;", fgf_no_global_qualifier, "1: Error[Pe281]"},
                        Case{"operator+;", fgf_no_operator_names, "1: Error[Pe502]"},
                        Case{"A::c;", fgf_no_global_qualifier, nullptr}}) {
    Cplusplus(c.text);
    EXPECT_TRUE(figis(c.flags, nullptr)) << c.text;
    EXPECT_EQ(curr_token.code, tok_identifier) << c.text;
    std::vector<std::string> expected;
    if (c.message) expected.push_back(c.message);
    EXPECT_EQ(Reported(), expected) << c.text;
  }
}

TEST_F(GeneralizedIdentifier, AQualifierThatIsNoClassOrNamespaceGivesAnErroneousName) {
  Declare("v", sk_variable);
  Cplusplus("v::c x");
  EXPECT_TRUE(figis(0, nullptr));
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Error[Pe276]"});
  EXPECT_TRUE(curr_token.locator.state_flags & lsf_erroneous);
  // The bad name is consumed up to and including c, so the next token is x and the error does not
  // repeat on the leftovers.
  get_token();
  EXPECT_EQ(Spelling(), "x");

  // "A::" with nothing to name: error 40, and the token that followed is read next.
  Declare("A", sk_namespace_symbol);
  Cplusplus("A:: ;");
  EXPECT_TRUE(figis(0, nullptr));
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Error[Pe040]"});
  EXPECT_TRUE(curr_token.locator.state_flags & lsf_erroneous);
  get_token();
  EXPECT_EQ(curr_token.code, tok_semicolon);
}

TEST_F(GeneralizedIdentifier, OperatorNewNamesItsMemory) {
  Cplusplus("operator new[] __heap (");
  ASSERT_TRUE(figis(0, nullptr));
  // __heap is what default_data_memory returns, so it is left out of the spelling, while
  // memory_attribute still records it.
  EXPECT_EQ(Spelling(), "operator new[]");  // the default memory is not spelled
  EXPECT_EQ(curr_token.locator.operator_or_conversion, opk_array_new);
  EXPECT_EQ(curr_token.locator.memory_attribute, heap_memory);
  EXPECT_TRUE(curr_token.locator.name_flags & lnf_operator_function);
  EXPECT_TRUE(Reported().empty());
  get_token();
  EXPECT_EQ(curr_token.code, tok_lparen);

  // __tiny does not allow dynamic allocation, so the name is reported; it is built all the same,
  // this time with the memory spelled out because it is not the default.
  Cplusplus("operator new __tiny (");
  ASSERT_TRUE(figis(0, nullptr));
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Error[Pa069]"});  // message 2171
  EXPECT_EQ(Spelling(), "operator new __tiny");
  EXPECT_EQ(curr_token.locator.operator_or_conversion, opk_new);

  // The first pair of parentheses belongs to the operator's name; the one after it is left for the
  // declarator.
  Cplusplus("operator() (");
  ASSERT_TRUE(figis(0, nullptr));
  EXPECT_EQ(Spelling(), "operator()");
  EXPECT_EQ(curr_token.locator.operator_or_conversion, opk_call);

  Cplusplus("operator ; x");
  EXPECT_TRUE(figis(0, nullptr));
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Error[Pe297]"});
  EXPECT_TRUE(curr_token.locator.state_flags & lsf_erroneous);
  // Nothing after operator was usable, so the semicolon is not swallowed and comes next.
  get_token();
  EXPECT_EQ(curr_token.code, tok_semicolon);
}

// The declaration parser reads a conversion function's type; here a known class name is the type.
struct ConversionTypeRead {
  void* scope;
  bool in_class;
};
// Serves the capture-free hook in the same way as names: it points at the running test's local
// vector.
std::vector<ConversionTypeRead>* conversion_reads;

TEST_F(GeneralizedIdentifier, ConversionFunctionNamesTakeTheTypeTheParserReads) {
  std::vector<ConversionTypeRead> reads;
  conversion_reads = &reads;
  // Models the contract with the parser: on success the type's tokens are consumed and the token
  // after them is current; on failure the result is null and nothing is consumed.
  generalized_identifier_lookup.conversion_type_id = [](void* scope, bool in_class) -> type_entry* {
    conversion_reads->push_back({scope, in_class});
    if (curr_token.code != tok_identifier) return nullptr;
    auto found = names->symbols.find(curr_token.locator.identifier->spelling);
    if (found == names->symbols.end()) return nullptr;
    get_token();
    return found->second->value.type;
  };
  symbol_entry* owner = Declare("Owner", sk_class_or_struct);
  type_entry* target = Declare("Target", sk_class_or_struct)->value.type;

  Cplusplus("operator Target ( )");
  ASSERT_TRUE(figis(0, nullptr));
  EXPECT_TRUE(curr_token.locator.name_flags & lnf_conversion_function);
  // The field that holds an operator kind for operator functions holds the type pointer here, so
  // lnf_conversion_function must be checked before it is interpreted.
  EXPECT_EQ(reinterpret_cast<type_entry*>(curr_token.locator.operator_or_conversion), target);
  EXPECT_TRUE(Reported().empty());
  get_token();  // the token after the type is read again
  EXPECT_EQ(curr_token.code, tok_lparen);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].scope, nullptr);

  // A qualified name reads the type in the qualifying class.
  Cplusplus("Owner :: operator Target ( )");
  ASSERT_TRUE(figis(0, nullptr));
  EXPECT_TRUE(curr_token.locator.name_flags & lnf_conversion_function);
  EXPECT_TRUE(curr_token.locator.name_flags & gnf_qualified);
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[1].scope, owner->value.type);
  EXPECT_TRUE(reads[1].in_class);

  // A name the parser cannot read as a type is no operator (297); neither is a punctuator,
  // which the parser is not even asked about.
  Cplusplus("operator unknown ( )");
  EXPECT_TRUE(figis(0, nullptr));
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Error[Pe297]"});
  EXPECT_TRUE(curr_token.locator.state_flags & lsf_erroneous);
  Cplusplus("operator ; x");
  EXPECT_TRUE(figis(0, nullptr));
  // The three reads are Target, Owner's Target and unknown; the semicolon adds none.
  EXPECT_EQ(reads.size(), 3u);
}

TEST_F(GeneralizedIdentifier, ADestructorNameMustNameItsClass) {
  symbol_entry* y = Declare("Y", sk_class_or_struct);
  // Declare does not name the type it allocates, so the name is set by hand.
  y->value.type->header.name = "Y";
  Declare("X", sk_class_or_struct);
  Cplusplus("Y::~Y ;");
  ASSERT_TRUE(figis(0, nullptr));
  EXPECT_EQ(Spelling(), "~Y");
  EXPECT_TRUE(curr_token.locator.name_flags & lnf_destructor);
  EXPECT_EQ(curr_token.locator.qualifier, y->value.type);
  EXPECT_TRUE(Reported().empty());

  // The type reaches the console as the adapter's object; the recorded text is enough here.
  fe_console_hooks.type_for = [](const type_entry* type) { return reinterpret_cast<const PaType*>(type); };
  RecordingApplication application;
  // X names another type and z names none, which gives the two different messages below in that
  // order. In both cases the whole destructor name is consumed, leaving the semicolon next.
  for (const char* text : {"Y::~X ;", "Y::~z ;"}) {
    Cplusplus(text);
    EXPECT_TRUE(figis(0, nullptr)) << text;
    EXPECT_TRUE(curr_token.locator.state_flags & lsf_erroneous) << text;
    get_token();
    EXPECT_EQ(curr_token.code, tok_semicolon) << text;
  }
  EXPECT_EQ(application.composed, (std::vector<std::string>{"type used as destructor name does not match type %t",
                                                            "destructor name does not match name of class %t"}));
  // Reset by hand, since this fixture's destructor clears only the generalized identifier hooks
  // and settings.
  fe_console_hooks.type_for = nullptr;
}

TEST_F(GeneralizedIdentifier, ATemplateTemplateArgumentMustNameAClassTemplate) {
  symbol_entry* list = Declare("list", sk_class_template);
  Declare("count", sk_variable);
  // The symbol reaches the console as the adapter's object; the recorded text is enough here.
  fe_console_hooks.symbol_for = [](const symbol_entry* symbol) { return reinterpret_cast<const PaSymbol*>(symbol); };
  RecordingApplication application;
  Cplusplus("list missing count >");
  // Each call steps over one name even when it fails: list gives its symbol, missing is undefined
  // (20), and count is a variable and not a class template (730). That is why ">" is current after
  // three calls.
  EXPECT_EQ(scan_template_template_argument(), list);
  EXPECT_EQ(scan_template_template_argument(), nullptr);
  EXPECT_EQ(scan_template_template_argument(), nullptr);
  std::vector<std::string> reported = Reported();
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0], "1: Error[Pe020]");
  EXPECT_EQ(reported[1], "1: Error[Pe730]");
  EXPECT_EQ(curr_token.code, tok_greater);
  EXPECT_EQ(application.composed, (std::vector<std::string>{"identifier %sq is undefined|missing", "%n is not a class template"}));
  fe_console_hooks.symbol_for = nullptr;
}

TEST_F(GeneralizedIdentifier, OperatorKindsCoverEveryOperatorFunction) {
  // Kind 0 stands for no operator, so the loop starts at 1; a kind added without a spelling fails
  // here with its number.
  for (int32_t kind = 1; kind < operator_kind_count; ++kind) EXPECT_NE(operator_spelling(kind), nullptr) << kind;
  EXPECT_EQ(operator_spelling(0), nullptr);
  EXPECT_EQ(std::string(operator_spelling(28)), ">>=");
  EXPECT_EQ(std::string(operator_spelling(29)), "<<=");
  EXPECT_EQ(opname_kind_for_token(tok_kw_delete), opk_delete);
  EXPECT_EQ(opname_kind_for_token(tok_dot), 0);
}

}  // namespace
