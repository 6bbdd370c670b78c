/* The catalogue tables built from fe_messages.def, and the numbering of the three console
   identities: "Pe" n up to 2102, "Pa" n - 2102 up to 2234, "Pm" n - 2234 beyond. */
#include "compiler_core/parser/tqf/error/fe_messages.h"

#include "compiler_core/diag/MsConsole.h"

namespace {

struct catalogue_tables {
  std::array<const char*, fe_message_table_size> texts{};
  std::array<uint8_t, fe_message_table_size> flags{};
};

constexpr catalogue_tables build_catalogue() {
  catalogue_tables tables;
#define FE_MESSAGE(number, tag, text, phrase) FE_UNTAGGED(number, text, phrase)
#define FE_UNTAGGED(number, text, phrase) \
  tables.texts[number] = text;            \
  tables.flags[number] = phrase;
#include "compiler_core/parser/tqf/error/fe_messages.def"
#undef FE_MESSAGE
#undef FE_UNTAGGED
  return tables;
}

constexpr catalogue_tables catalogue = build_catalogue();

}  // namespace

const std::array<const char*, fe_message_table_size> fe_message_texts = catalogue.texts;
const std::array<uint8_t, fe_message_table_size> fe_message_flags = catalogue.flags;

MsgId fe_message_id(uint32_t number) {
  // A composed value holds the letters in its high half, the number in its low half.
  if (number >= 65536) return MsgId(char(number >> 24), char(number >> 16 & 0xFF), uint16_t(number & 0xFFFF));
  if (number < uint32_t(first_extension_message)) return MsgId('P', 'e', uint16_t(number));
  if (number < uint32_t(first_misra_message)) return MsgId('P', 'a', uint16_t(number - (first_extension_message - 1)));
  return MsgId('P', 'm', uint16_t(number - (first_misra_message - 1)));
}

const char* fe_message_text(int32_t number) {
  return MsConsole::Instance().MessageText(fe_message_id(uint32_t(number)));
}

bool text_has_fill_ins(const char* text) {
  for (const char* p = text; *p; ++p) {
    if (*p != '%') continue;
    if (p[1] != '%') return true;
    ++p;
  }
  return false;
}

bool message_has_fill_ins(int32_t number) { return text_has_fill_ins(fe_message_text(number)); }
