#include "tests/compiler_core/parser/tqf/templates/TemplateFixture.h"

#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/templates/cached_member_ranges.h"
#include "compiler_core/parser/tqf/templates/member_function_instances.h"

#include "tests/support/ConsoleStop.h"

#include <cstring>

namespace {

class CachedMemberRangesTest : public TemplateFixture {
public:
  // The text read as a kept definition: every token cached, through the end of source.
  void Keep(const std::string& text) {
    ReadCplusplus(text);
    for (;;) {
      tokens.push_back(cache_curr_token(&cache));
      if (curr_token.code == tok_end_of_source) break;
      get_token();
    }
  }
  ~CachedMemberRangesTest() override {
    free_token_cache(&cache);
    free_token_cache(&nested);
    for (kept_member_body* body = templ.member_bodies; body; body = body->next) free_token_cache(&body->tokens);
  }

  symbol_entry* Member(uint8_t kind, const char* name) {
    identifier_entry* identifier = shared_unnamed_identifier();
    if (name) find_or_enter_identifier(name, std::strlen(name), &identifier);
    return make_symbol(kind, identifier, curr_token.start);
  }

  // A range from the first to the last of the kept tokens (by index), appended to the list.
  template_cache_segment* Range(symbol_entry* member, size_t first, size_t last) {
    // Segments end on the free list, which holds them for the rest of the run.
    auto* segment = new template_cache_segment{};
    segment->construct = member;
    segment->token_cache = &nested;
    segment->first_seq = int32_t(tokens.at(first)->tsn);
    segment->last_seq = int32_t(tokens.at(last)->tsn);
    *segments_end = segment;
    segments_end = &segment->next;
    return segment;
  }

  // The tokens as text; a marker shows its code, the member it names and, for a new ";", a "+".
  static std::string Text(const cached_token* token) {
    std::string text;
    for (; token; token = token->next) {
      if (!text.empty()) text += ' ';
      if (token->kind == ctk_identifier) {
        text.append(token->payload.locator.identifier->spelling, token->payload.locator.identifier->length);
        continue;
      }
      if (token->code == tok_end_of_source) {
        text += "$";
        continue;
      }
      if (token->kind != ctk_marker) {
        text += token_names[token->code];
        continue;
      }
      text += "[" + std::string(token_names[token->code]);
      if (symbol_entry* member = token->payload.marker.symbol)
        text += " " + std::string(member->identifier->spelling, member->identifier->length);
      if (token->payload.marker.new_semicolon) text += "+";
      text += "]";
    }
    return text;
  }

  template_cache_segment* Remove(bool keep_default_arguments) {
    template_cache_segment* kept = remove_member_bodies_from_cache(segments, cache.first, keep_default_arguments, &templ);
    segments = nullptr;
    segments_end = &segments;
    return kept;
  }

  token_cache cache{};
  token_cache nested{};
  template_symbol_supplement templ{};
  std::vector<cached_token*> tokens;
  template_cache_segment* segments = nullptr;
  template_cache_segment** segments_end = &segments;
};

TEST_F(CachedMemberRangesTest, MemberFunctionBodiesBecomeSemicolonsNamingTheirFunctions) {
  //    0 1   2 3 4 5 6      7 8 9 10  11  12 13 14 15 16
  Keep("{ int f ( ) { return 1 ; } int g ( ) { } ; }");
  Range(Member(sk_member_function, "f"), 5, 9);
  Range(Member(sk_member_function, "g"), 14, 15);
  EXPECT_EQ(Remove(false), nullptr);
  // f's body was followed by "int": a ";" is made; g's own ";" is taken as its marker.
  EXPECT_EQ(Text(cache.first), "{ int f ( ) [; f+] int g ( ) [; g] } $");
  EXPECT_EQ(tokens[16]->tsn, tokens[14]->tsn) << "the reused ';' takes the body's place in the order";
  // Each body is kept with the template (in the order cut: the last member first), through its
  // end, under the serial number of the ";" that stands in its place.
  kept_member_body* g = templ.member_bodies;
  ASSERT_NE(g, nullptr);
  kept_member_body* f = g->next;
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->next, nullptr);
  EXPECT_EQ(std::string(f->prototype_member->identifier->spelling), "f");
  EXPECT_EQ(std::string(g->prototype_member->identifier->spelling), "g");
  EXPECT_EQ(Text(f->tokens.first), "{ return int constant ; } $");
  EXPECT_EQ(Text(g->tokens.first), "{ } $");
  EXPECT_EQ(f->tokens.last->code, tok_end_of_source);
  EXPECT_EQ(f->marker_tsn, tokens[5]->tsn);
  EXPECT_EQ(g->marker_tsn, tokens[16]->tsn);
}

TEST_F(CachedMemberRangesTest, ANestedClassBodyMovesToItsOwnCacheWithItsMembersCutThere) {
  //    0 1      2 3 4   5 6 7 8 9 10 11
  Keep("{ struct N { int h ( ) { } } ; }");
  template_cache_segment* n = Range(Member(sk_class_or_struct, "N"), 3, 10);
  template_cache_segment* h = Range(Member(sk_member_function, "h"), 8, 9);
  // The enclosing range comes first, so h is cut where N's body has gone.
  segments = order_cached_member_ranges(segments, cache.first);
  ASSERT_EQ(segments, n);
  ASSERT_EQ(n->next, h);
  EXPECT_EQ(n->token_before, tokens[2]);
  EXPECT_EQ(n->last_token, tokens[10]);
  EXPECT_EQ(h->token_before, tokens[7]);
  EXPECT_EQ(h->last_token, tokens[9]);
  Remove(false);
  EXPECT_EQ(Text(cache.first), "{ struct N [removed template body N] ; } $");
  EXPECT_EQ(Text(nested.first), "{ int h ( ) [; h+] }");
  EXPECT_EQ(Text(nested.last), "}");
}

TEST_F(CachedMemberRangesTest, AnUnnamedNestedClassKeepsItsTokens) {
  Keep("{ struct { int i ; } s ; }");
  Range(Member(sk_class_or_struct, nullptr), 2, 6);
  Remove(false);
  EXPECT_EQ(Text(cache.first), "{ struct { int i ; } s ; } $");
  EXPECT_EQ(nested.first, nullptr);
}

TEST_F(CachedMemberRangesTest, AMarkedOnlyRangeStaysWithAMarkerOnItsFirstToken) {
  //    0 1      2 3 4   5 6 7 8
  Keep("{ struct N { int i ; } ; }");
  template_cache_segment* segment = Range(Member(sk_class_or_struct, "N"), 3, 7);
  segment->keep = 1;
  Remove(false);
  EXPECT_EQ(Text(cache.first), "{ struct N [{ N] int i ; } ; } $");
  EXPECT_EQ(tokens[3]->payload.marker.target, tokens[7]);
}

TEST_F(CachedMemberRangesTest, DefaultArgumentsAreKeptForASecondCallThatCutsThem) {
  //    0 1    2 3 4   5 6 7 8 9 10 11 12 13 14 15 16
  Keep("{ void f ( int a = b + c ) { } void g ( ) { } }");
  template_cache_segment* argument = Range(nullptr, 7, 9);
  argument->default_argument = 1;
  Range(Member(sk_member_function, "f"), 11, 12);
  Range(Member(sk_member_function, "g"), 17, 18);
  template_cache_segment* kept = Remove(true);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept, argument);
  EXPECT_EQ(kept->next, nullptr);
  EXPECT_EQ(Text(cache.first), "{ void f ( int a = b + c ) [; f+] void g ( ) [; g+] } $");
  segments = kept;
  EXPECT_EQ(Remove(false), nullptr);
  EXPECT_EQ(Text(cache.first), "{ void f ( int a = [removed default arg] ) [; f+] void g ( ) [; g+] } $");
  cached_token* marker = tokens[6]->next;
  EXPECT_EQ(marker->tsn, tokens[7]->tsn);
  EXPECT_EQ(Text(marker->payload.marker.target), "b + c") << "the cut-out tokens end with the range";
  token_cache cut{marker->payload.marker.target, nullptr, false};
  free_token_cache(&cut);
}

TEST_F(CachedMemberRangesTest, ADefaultArgumentKeptInPlaceStaysBehindItsMarker) {
  //    0 1    2 3 4   5 6 7 8
  Keep("{ void f ( int a = b ) ; }");
  template_cache_segment* argument = Range(nullptr, 7, 7);
  argument->default_argument = 1;
  argument->keep_in_place = 1;
  Remove(false);
  EXPECT_EQ(Text(cache.first), "{ void f ( int a = [removed default arg] b ) ; } $");
  EXPECT_EQ(tokens[6]->next->payload.marker.target, tokens[7]);
}

TEST_F(CachedMemberRangesTest, RangesThatCannotBeCutStopOrAreDroppedAfterAnError) {
  struct Case {
    const char* what;
    void (*prepare)(CachedMemberRangesTest* test);
    const char* report; /* null: no stop, nothing cut */
  };
  const Case cases[] = {
      {"segments out of order",
       [](CachedMemberRangesTest* t) {
         t->Range(t->Member(sk_member_function, "g"), 10, 11);
         t->Range(t->Member(sk_member_function, "f"), 4, 5);
       },
       "order_cached_member_ranges: segments out of order"},
      {"a range whose first token is not kept",
       [](CachedMemberRangesTest* t) { t->Range(t->Member(sk_member_function, "f"), 4, 5)->first_seq += 1000; },
       "order_cached_member_ranges: ranges left open"},
      {"the same after an error was reported",
       [](CachedMemberRangesTest* t) {
         t->Range(t->Member(sk_member_function, "f"), 4, 5)->first_seq += 1000;
         front_end_error_count = 1;
       },
       nullptr},
      {"a member of a kind that has no body", [](CachedMemberRangesTest* t) { t->Range(t->Member(sk_enum, "e"), 4, 5); },
       "remove_member_bodies_from_cache: bad member kind"},
  };
  for (const Case& c : cases) {
    InOwnProcess([&] {
      //    0 1    2 3 4 5 6    7 8 9 10 11 12
      Keep("{ void f ( ) { } void g ( ) { } }");
      c.prepare(this);
      if (c.report) {
        std::string report = StopReport([&] { Remove(false); });
        report += TakePrinted();
        EXPECT_NE(report.find(c.report), std::string::npos) << c.what << ": " << report;
      } else {
        Remove(false);
        EXPECT_EQ(Text(cache.first), "{ void f ( ) { } void g ( ) { } } $") << c.what;
      }
    });
  }
}

}  // namespace
