/* The tentative recognizer completes names, qualified ones too, through the generalized-identifier
   scanner and caches the resolved tokens, so whichever parse wins reads each name as it was
   scanned once: a message about a name is given once, where the name stands. Lookups record no
   use. Template-ids and pointer-to-member operators stop loudly. */
#include "compiler_core/parser/tqf/decls/tentative_declarations.h"

#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/declaration_disambiguation.h"
#include "compiler_core/parser/tqf/declarator/declarator.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/lexical/expression_start_tokens.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

// Every token the scan passes goes through here into the cache; one skipped with a bare get_token
// would be missing when end_tentative_parse puts the tokens back.
void advance(tentative_parse_state* state) {
  cache_curr_token(&state->cache);
  get_token();
}

/* No further token can change the answer. */
bool settled(const tentative_parse_state* state) { return !state->is_declaration || state->decided; }

bool names_template(const id_locator& scanned) {
  // The lookup is given a copy, so whatever it writes does not reach the current token's locator.
  id_locator locator = scanned;
  symbol_entry* found = generalized_identifier_lookup.lookup_name(&locator, locator.qualifier,
                                                                  (locator.state_flags & lsf_class_qualified) != 0);
  if (!found) return false;
  uint8_t kind = unwrapped_symbol(found)->kind;
  return kind == sk_class_template || kind == sk_function_template;
}

/* An identifier, with its qualifiers, becomes one looked-up name, as the real parse would see
   it: the scan's messages are the ones that parse would give at the same tokens (a qualifier
   followed by no name is 40 wherever it stands), and the resolved token is what it reads
   again. */
void complete_name() {
  // A token already marked gsf_resolved is left as it is, so callers can ask again at the same
  // token without scanning the name twice. Otherwise a leading "::", or an identifier with "::"
  // after it, counts as qualified.
  bool qualified = curr_token.code == tok_colon_colon ||
                   (curr_token.code == tok_identifier && !(curr_token.locator.byte & gsf_resolved) &&
                    peek_next_token_code() == tok_colon_colon);
  if (!qualified && (curr_token.code != tok_identifier || (curr_token.locator.byte & gsf_resolved))) return;
  if (!figis(0, nullptr) || curr_token.code != tok_identifier) return;
  if (peek_next_token_code() == tok_less && names_template(curr_token.locator))
    not_built_yet("scan_declaration_tentatively: template-ids");
}

// Specifiers that say nothing about the type: they are stepped over and do not set type_seen, so
// in `static const T x` the name T is still looked up as the type.
bool is_skipped_decl_specifier(uint16_t code) {
  switch (code) {
  case tok_ellipsis: case tok_kw_const: case tok_kw_extern: case tok_kw_register: case tok_kw_static:
  case tok_kw_typedef: case tok_kw_volatile: case tok_kw_restrict: case tok_kw_gnu_restrict: case tok_kw_inline:
  case tok_kw_virtual: case tok_kw_explicit: case tok_kw_mutable: case tok_kw_auto:
    return true;
  default:
    return false;
  }
}

bool is_declarator_qualifier(uint16_t code) {
  return code == tok_kw_const || code == tok_kw_volatile || code == tok_kw_restrict || code == tok_kw_gnu_restrict ||
         code == tok_zrn_type_qualifier || code == tok_zrn_memory_attribute;
}

bool is_pointer_operator(uint16_t code) {
  // "&&" counts as a pointer operator only while rvalue references are enabled; otherwise it stops
  // the declarator.
  return code == tok_star || code == tok_amp || code == tok_ptr_to_member || is_declarator_qualifier(code) ||
         (code == tok_amp_amp && type_language.rvalue_references_enabled);
}

/* To the closer that matches an opener already passed `depth` times; the closer becomes current.
   False when a ";", a brace or the end of the source comes first. */
bool skip_bracketed(tentative_parse_state* state, uint16_t opener, uint16_t closer, int depth = 0) {
  // With depth 0 the current token must be the opener; with depth 1 it has already been passed.
  // For `(a(b))` from depth 0 the count goes 1, 2, 1, 0, and the last ")" is left current for the
  // caller to step over.
  for (;;) {
    uint16_t code = curr_token.code;
    if (code == tok_semicolon || code == tok_lbrace || code == tok_rbrace || code == tok_end_of_source) return false;
    if (code == opener) ++depth;
    if (code == closer && --depth == 0) return true;
    advance(state);
  }
}

/* Over "(" ... ")" to the token after it. */
bool skip_parenthesized(tentative_parse_state* state) {
  if (!skip_bracketed(state, tok_lparen, tok_rparen)) return false;
  advance(state);
  return true;
}

bool starts_cxx11_attribute() {
  // Two brackets in a row are required, since a single "[" may begin an array bound.
  return curr_token.code == tok_lbracket && lexical_settings.cpp0x_attributes && peek_next_token_code() == tok_lbracket;
}

/* Each "[[" ... "]]" group, to the token after its closing brackets. */
void skip_cxx11_attributes(tentative_parse_state* state) {
  while (starts_cxx11_attribute()) {
    // Both opening brackets are counted, so the match falls on the second "]". The advance below
    // passes it, and the name that may follow is completed before the next test.
    if (!skip_bracketed(state, tok_lbracket, tok_rbracket)) {
      state->is_declaration = false;
      return;
    }
    advance(state);
    complete_name();
  }
}

void skip_gnu_attribute(tentative_parse_state* state) {
  if (curr_token.code != tok_kw_attribute) assertion_failed("skip_gnu_attribute:", "not at __attribute__");
  advance(state);
  // The parenthesized part is required: without it, or without its closer, the text is judged not
  // to be a declaration.
  if (curr_token.code != tok_lparen || !skip_parenthesized(state)) state->is_declaration = false;
}

/* An initializer after "=": up to the ",", ";" or ")" that ends it, outside brackets. */
void skip_to_comma_or_rparen(tentative_parse_state* state) {
  int depth = 0;
  for (;;) {
    uint16_t code = curr_token.code;
    if (code == tok_end_of_source) return;
    // Separators count at depth 0 alone: in `= f(a, b), c` the comma between a and b is at depth 1
    // and is passed, and the scan stops at the one before c.
    if (depth == 0 && (code == tok_comma || code == tok_semicolon || code == tok_rparen)) return;
    if (code == tok_lparen || code == tok_lbracket || code == tok_lbrace) ++depth;
    if (code == tok_rparen || code == tok_rbracket || code == tok_rbrace) {
      // A closer with no opener inside the initializer belongs to the surrounding text, so it is
      // left current.
      if (depth == 0) return;
      --depth;
    }
    advance(state);
  }
}

bool continues_postfix_expression(uint16_t code) {
  return code == tok_lbracket || code == tok_lparen || code == tok_dot || code == tok_arrow ||
         code == tok_plus_plus || code == tok_minus_minus;
}

/* GNU C++ from 3.4 on reads `__typeof__(p)->field` as the type of the whole expression: the
   statement is a declaration whatever follows. */
void skip_typeof_operand(tentative_parse_state* state) {
  // Noted before the keyword is passed, because the GNU rule at the end applies to typeof and not
  // to decltype.
  bool gnu_typeof = curr_token.code == tok_kw_typeof;
  advance(state);
  if (curr_token.code != tok_lparen) {
    state->is_declaration = false;
    return;
  }
  advance(state);
  // This has to be asked while the operand's first token is current; after the skip nothing would
  // tell a type from an expression.
  bool type_operand = begins_declaration(bdo_type_id | bdo_statement);
  if (!skip_bracketed(state, tok_lparen, tok_rparen, 1)) {
    state->is_declaration = false;
    return;
  }
  advance(state);
  // Setting `decided` while is_declaration is still true makes settled() hold, so the callers stop
  // scanning and the answer stays yes.
  if (gnu_typeof && !type_operand && continues_postfix_expression(curr_token.code) &&
      type_language.gnu_cplusplus_mode && type_language.gnu_version >= 30400)
    state->decided = true;
}

/* The declarator-id, or its absence. */
void scan_declarator_name(tentative_parse_state* state, uint32_t options) {
  if (!(options & bdo_statement)) return;  // a named declarator then fails the caller's end check
  if (curr_token.code != tok_identifier) {
    // A missing name is fine where a type-id is allowed. Parameters are scanned with both options,
    // so both `int` and `int a` pass in a parameter list.
    if (!(options & bdo_type_id)) state->is_declaration = false;
    return;
  }
  // Stepping over the name also completes the one after it, so the suffix tests see a resolved
  // token.
  advance(state);
  complete_name();
}

/* After the "(" of a declarator suffix: a parameter list rather than a direct initializer. */
bool suffix_paren_is_param_list(bool init_possible) {
  // An empty pair, a leading "..." or a place where no initializer may stand settles it at once.
  // Otherwise the first token decides: `T x(int)` starts a parameter list, `T x(3)` a direct
  // initializer.
  if (curr_token.code == tok_rparen || curr_token.code == tok_ellipsis || !init_possible) return true;
  if (curr_token.code == tok_kw_overload) return true;
  return begins_declaration(bdo_type_id | bdo_statement);
}

/* The array and function suffixes; answers whether a direct initializer ended them. */
bool scan_declarator_suffixes(tentative_parse_state* state, uint32_t options, bool init_possible) {
  // Suffixes can follow one another, as in `a[2][3]`, so the loop runs until a token that opens
  // neither kind. True is returned only after a complete direct initializer, which ends the
  // suffixes.
  for (;;) {
    if (curr_token.code == tok_lbracket) {
      if (!skip_bracketed(state, tok_lbracket, tok_rbracket)) {
        state->is_declaration = false;
        return false;
      }
      advance(state);
      complete_name();
    } else if (curr_token.code == tok_lparen) {
      advance(state);
      complete_name();
      if (!suffix_paren_is_param_list(init_possible)) {
        // The "(" has already been passed, so the skip starts at depth 1.
        if (!skip_bracketed(state, tok_lparen, tok_rparen, 1)) {
          state->is_declaration = false;
          return false;
        }
        advance(state);
        return true;
      }
      scan_param_list_tentatively(state, options);
      if (settled(state)) return false;
    } else {
      return false;
    }
  }
}

}  // namespace

// The scan starts from yes with an empty cache; the scanning functions only ever turn
// is_declaration to false. Each parse begun here has to be closed with end_tentative_parse to give
// its tokens back.
void begin_tentative_parse(tentative_parse_state* state) { *state = {true, false, {}}; }

void end_tentative_parse(tentative_parse_state* state) {
  // An empty cache means that no token was passed, so the input still stands where it began.
  if (!state->cache.first) return;
  // The current token goes in last, behind those already passed. If a and b were passed and c is
  // current, the cache becomes a, b, c, and get_token after the insertion makes a current again.
  cache_curr_token(&state->cache);
  insert_tokens_in_front_of_input(&state->cache);
  get_token();
}

// Leaves its answer in the state and restores nothing itself. Each round of the outer loop reads
// one set of specifiers with its declarators; further rounds serve parameter lists, where a comma
// brings new specifiers.
void scan_declaration_tentatively(tentative_parse_state* state, uint32_t options, bool top_level) {
  if (options & bdo_template_tokens) not_built_yet("scan_declaration_tentatively: template tokens");
  if (curr_token.code == tok_kw_extension) advance(state);
  complete_name();
  for (;;) {
    skip_cxx11_attributes(state);
    if (settled(state)) return;
    scan_decl_specifiers_tentatively(state, options);
    if (settled(state)) return;
    // In an ordinary declaration commas separate declarators that share one set of specifiers, as
    // in `int a, *b;`. With a type-id or a condition the inner loop reads a single declarator and
    // leaves the comma to the outer loop.
    bool list = !(options & (bdo_type_id | bdo_condition));
    for (bool first = top_level;; first = false) {
      scan_declarator_tentatively(state, options, list, first);
      if (settled(state) || !list || curr_token.code != tok_comma) break;
      advance(state);
    }
    if (settled(state) || ((options & bdo_single) && !(options & bdo_statement))) return;
    // The ellipsis may follow a parameter directly or after a comma; either way it ends the list,
    // and the caller then checks for the ")".
    if (curr_token.code == tok_ellipsis) {
      advance(state);
      return;
    }
    if (curr_token.code != tok_comma) return;
    advance(state);
    complete_name();
    if (curr_token.code == tok_ellipsis) {
      advance(state);
      return;
    }
  }
}

void scan_decl_specifiers_tentatively(tentative_parse_state* state, uint32_t options) {
  (void)options;
  if (!cplusplus_mode()) assertion_failed("scan_decl_specifiers_tentatively:", "not C++");
  bool any = false;
  bool type_seen = false;
  // `any` is set by the loop's own step, which `continue` runs as well. It stays false only when
  // the loop is left at its first token, and then the text is not a declaration.
  for (;; any = true) {
    uint16_t code = curr_token.code;
    if (code == tok_identifier) {
      // After a type has been seen an identifier is the declarator's name: in `T x` the lookup
      // accepts T, and x ends the loop.
      if (type_seen || !find_type_name(false, false, true)) break;
      type_seen = true;
    } else if (code == tok_kw_enum || code == tok_kw_struct || code == tok_kw_union || code == tok_kw_class ||
               code == tok_kw_typename) {
      if (type_seen) break;
      advance(state);
      complete_name();
      // Without a name after the keyword the specifiers end here; with one, the shared advance at
      // the bottom of the loop steps over it.
      if (curr_token.code != tok_identifier) break;
      type_seen = true;
    } else if (code == tok_kw_attribute) {
      skip_gnu_attribute(state);
      if (settled(state)) return;
      // The helper already stands on the token after the attribute, so going on to the advance
      // below would lose a token from the scan.
      continue;
    } else if (code == tok_kw_decltype || code == tok_kw_typeof) {
      skip_typeof_operand(state);
      if (settled(state)) return;
      type_seen = true;
      complete_name();
      continue;
    } else if (code == tok_kw_friend) {
      // Skipped: only the search for a declarator's qualifier, not built, would note it.
    } else if (is_simple_type_keyword(code)) {
      type_seen = true;
    } else if (starts_cxx11_attribute()) {
      skip_cxx11_attributes(state);
      if (settled(state)) return;
      continue;
    } else if (!is_skipped_decl_specifier(code)) {
      break;
    }
    advance(state);
    complete_name();
  }
  if (!any) state->is_declaration = false;
}

void scan_declarator_tentatively(tentative_parse_state* state, uint32_t options, bool init_possible,
                                 bool first_top_level) {
  // Pointer operators, their qualifiers and GNU attributes may come in any order and number, as in
  // `* const *`.
  while (is_pointer_operator(curr_token.code) || curr_token.code == tok_kw_attribute) {
    if (curr_token.code == tok_kw_attribute) {
      skip_gnu_attribute(state);
      if (settled(state)) return;
    } else {
      advance(state);
    }
  }
  complete_name();
  if (curr_token.code == tok_lparen) {
    advance(state);
    complete_name();
    // Where a type-id is allowed, "(" may open the parameters of a nameless function type, as in
    // `int (int)`, as well as a group such as `(*p)`. Without that option it is read as a group.
    bool params = (options & bdo_type_id) &&
                  (curr_token.code == tok_rparen || paren_starts_param_list() ||
                   (curr_token.code == tok_ellipsis && peek_next_token_code() == tok_rparen));
    if (params) {
      scan_param_list_tentatively(state, options);
    } else {
      // Inside the group no initializer is possible, so a "(" after the inner name is read as a
      // parameter list.
      scan_declarator_tentatively(state, options, false, false);
      if (settled(state)) return;
      // This rejects many expressions: where a type-id is not allowed, `T(a + 1)` is read as a
      // group, the name a is taken, and the "+" where ")" is needed makes it no declaration.
      if (curr_token.code != tok_rparen) {
        state->is_declaration = false;
        return;
      }
      advance(state);
      complete_name();
    }
    if (settled(state)) return;
  } else {
    scan_declarator_name(state, options);
    if (settled(state)) return;
  }
  bool direct_initializer = scan_declarator_suffixes(state, options, init_possible);
  if (settled(state)) return;
  if (curr_token.code == tok_kw_attribute) {
    skip_gnu_attribute(state);
    if (settled(state)) return;
  }
  // A direct initializer has already supplied the value, so a "=" after it is not taken as a
  // second one.
  if (!direct_initializer && curr_token.code == tok_assign) {
    skip_to_comma_or_rparen(state);
    return;
  }
  // A condition declares only with "=".
  if ((options & bdo_condition) && first_top_level) state->is_declaration = false;
}

// Called with the "(" already passed. On success the ")" and whatever belongs to the function type
// after it have been passed too.
void scan_param_list_tentatively(tentative_parse_state* state, uint32_t options) {
  (void)options;
  if (curr_token.code != tok_rparen) {
    if (curr_token.code == tok_ellipsis) {
      advance(state);
    } else {
      // One call reads the whole list, since scan_declaration_tentatively goes round again at each
      // comma. Anything but ")" after it means this was no parameter list.
      scan_declaration_tentatively(state, bdo_type_id | bdo_statement, false);
      if (settled(state)) return;
    }
    if (curr_token.code != tok_rparen) {
      state->is_declaration = false;
      return;
    }
  }
  advance(state);
  while (is_declarator_qualifier(curr_token.code)) advance(state);
  // Qualifiers, the throw list and the trailing return type are tried in the order the grammar
  // writes them, each optional; the throw list must have its parentheses.
  if (curr_token.code == tok_kw_throw) {
    advance(state);
    if (curr_token.code != tok_lparen || !skip_parenthesized(state)) state->is_declaration = false;
  }
  if (curr_token.code == tok_arrow && front_end_settings.trailing_return_types) {
    advance(state);
    scan_declaration_tentatively(state, bdo_type_id, false);
    if (settled(state)) return;
  }
  // The callers go on to test the token after the list, so a name standing there is completed
  // first.
  complete_name();
}
