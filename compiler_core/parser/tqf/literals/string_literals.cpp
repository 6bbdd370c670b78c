/* String literals: the byte image of a literal in the target's character sizes and byte
   order, with its array type, and the joining of adjacent literals (a plain literal joining
   a wider one is widened element by element). */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/literals/literals.h"
#include "compiler_core/parser/tqf/literals/utf16.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

namespace {

// Builds string constants in two ways: conv_string_literal decodes one literal from
// `curr_literal`, and concat_string_literals joins constants made earlier. Both collect target
// bytes in a vector, terminating zero included, and hand it to set_string_constant, which derives
// the array type and stores the image. The prefix kind is kept in the constant's flags_a, where
// joining reads it back to find element sizes and decide what to widen. Elements written through
// store_string_element follow the byte order in `literal_settings`.
uint8_t string_kind(char first) {
  switch (first) {
    case '"': return clk_plain;
    case 'L': return clk_wide;
    case 'u': return clk_char16;
    case 'U': return clk_char32;
    default: assertion_failed("conv_string_literal:", "unknown prefix");
  }
}

uint32_t element_mask(uint32_t size) {
  uint32_t bits = size * target_types.bits_per_byte;
  // Shifting a 32-bit one by 32 or more is undefined, so wide elements get the full mask directly;
  // two 8-bit bytes give 0xFFFF.
  return bits >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << bits) - 1;
}

/* Makes `constant` the string of `kind` holding `bytes`. */
void set_string_constant(constant_entry* constant, uint8_t kind, const std::vector<char>& bytes) {
  reset_constant_record(constant, ck_string);
  uint64_t elements = bytes.size() / char_kind_size(kind);
  // The 64-bit element count is passed as its low and high halves.
  constant->type = string_literal_array_type(kind, uint32_t(elements), uint32_t(elements >> 32));
  char* image = static_cast<char*>(alloc_il_like(constant, bytes.size() ? bytes.size() : 1));
  if (!bytes.empty()) std::memcpy(image, bytes.data(), bytes.size());
  constant->string.bytes = image;
  constant->string.length = bytes.size();
  // Replaces only the character kind bits and leaves the other flags alone.
  constant->flags_a = uint8_t((constant->flags_a & ~cfa_char_kind_mask) | kind);
}

}  // namespace

// Appends `size` bytes: 0x20AC in two 8-bit bytes is stored as 20 AC, or as AC 20 when the least
// significant byte goes first.
void store_string_element(uint32_t size, uint64_t value, std::vector<char>* output) {
  uint32_t byte_bits = target_types.bits_per_byte;
  for (uint32_t i = 0; i < size; ++i) {
    uint32_t shift = literal_settings.wide_chars_least_significant_first ? i * byte_bits : (size - 1 - i) * byte_bits;
    // A shift by 64 or more would be undefined; those bytes are zero.
    output->push_back(char(shift >= 64 ? 0 : value >> shift));
  }
}

void widen_string_elements(uint8_t kind, const char* source_bytes, uint64_t count, std::vector<char>* output) {
  uint32_t size = char_kind_size(kind);
  // The cast prevents sign extension where char is signed: byte 0xE9 widens to 0x00E9, not 0xFFE9.
  for (uint64_t i = 0; i < count; ++i) store_string_element(size, uint8_t(source_bytes[i]), output);
}

void conv_string_literal(int64_t char_count, literal_error* error) {
  const char* text = curr_literal.text;
  uint8_t kind = string_kind(text[0]);
  const char* cursor = text + (kind == clk_plain ? 1 : 2);
  // The closing quote, where decoding stops.
  const char* close = curr_literal.end - 1;
  uint32_t size = char_kind_size(kind);
  uint32_t mask = element_mask(size);
  std::vector<char> bytes;
  // The extra element is the terminator. A negative char_count means no count is given, which also
  // turns off the length check below.
  if (char_count >= 0) bytes.reserve(size_t(char_count + 1) * size);
  // Lives across the loop, because a multibyte character of a plain literal is delivered one byte
  // per call.
  int32_t pending = 0;
  while (cursor < close) {
    const char* at = cursor;
    if (kind == clk_plain) {
      bytes.push_back(char(scan_char_or_escape(&cursor, &pending, true, mask, error)));
      continue;
    }
    if (kind != clk_char16) {
      store_string_element(size, scan_wide_char(&cursor, mask, error), &bytes);
      continue;
    }
    uint16_t units[2];
    // The value is left unmasked so that those above 0xFFFF can be split: 0x1F600 becomes the pair
    // D83D DE00.
    int count = utf16_units(scan_wide_char(&cursor, 0xFFFFFFFFu, error), units);
    // A count of 0 adds no element; an error already recorded, perhaps by the scan itself, keeps
    // its place.
    if (count == 0 && !error->message) {
      error->message = ec_no_char16_t_representation;
      error->position = literal_position_at(at);
    }
    for (int i = 0; i < count; ++i) store_string_element(size, units[i], &bytes);
  }
  store_string_element(size, 0, &bytes);
  // u literals are exempt because a surrogate pair makes two elements of one character.
  if (char_count >= 0 && kind != clk_char16 && bytes.size() != uint64_t(char_count + 1) * size)
    assertion_failed("conv_string_literal:", "length miscalculated");
  set_string_constant(curr_literal.constant, kind, bytes);
}

// The first pass checks the kinds and adds up the size, the second copies. The result replaces the
// constant of the first token that is not skipped; the others stay as they are.
void concat_string_literals(cached_literal_token* tokens, uint8_t result_kind) {
  constant_entry* first = nullptr;
  uint32_t result_size = char_kind_size(result_kind);
  uint64_t total = 0;
  bool failed = false;
  cached_literal_token* last = nullptr;
  for (cached_literal_token* token = tokens; token; token = token->next) {
    if (token->skipped) continue;
    if (!token->is_string_literal) assertion_failed("concat_string_literals:", "cached token is not a string");
    constant_entry* constant = token->constant;
    if (!first) first = constant;
    last = token;
    if (constant->kind == ck_error) {
      failed = true;
      continue;
    }
    if (constant->kind != ck_string) assertion_failed("concat_string_literals:", "constant not ck_string");
    uint8_t kind = constant->flags_a & cfa_char_kind_mask;
    // A plain literal joins any kind, but two different prefixes, as in L"a" u"b", make the result
    // an error constant; no message is issued here.
    if (kind != clk_plain && kind != result_kind) failed = true;
    // Counts each piece's terminator, so it is an upper bound that serves only to reserve space.
    total += kind == clk_plain ? constant->string.length * result_size : constant->string.length;
  }
  if (!first) return;
  if (failed) {
    make_error_constant(first);
    return;
  }
  std::vector<char> bytes;
  bytes.reserve(size_t(total));
  for (cached_literal_token* token = tokens; token; token = token->next) {
    if (token->skipped) continue;
    constant_entry* constant = token->constant;
    uint8_t kind = constant->flags_a & cfa_char_kind_mask;
    uint32_t size = char_kind_size(kind);
    // The stored length is in bytes, so it is divided by the piece's own element size.
    uint64_t elements = constant->string.length / size;
    if (token != last) --elements;  // the terminating zero goes, except the last one's
    if (kind == clk_plain && result_kind != clk_plain) {
      widen_string_elements(result_kind, constant->string.bytes, elements, &bytes);
    } else if (kind != result_kind) {
      assertion_failed("concat_string_literals:", "string of another kind");
    } else {
      bytes.insert(bytes.end(), constant->string.bytes, constant->string.bytes + elements * size);
    }
  }
  // Comes last because it resets `first`, whose old bytes are among those copied. With 4-byte wide
  // characters, "ab" L"c" gives 8 widened bytes and 8 copied ones, four elements in all.
  set_string_constant(first, result_kind, bytes);
}
