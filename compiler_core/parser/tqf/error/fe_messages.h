/* The front end's message catalogue: every message number with its tag and text (generated
   into fe_messages.def), the console identity a number is shown under ("Pe", "Pa" for the
   language extensions, "Pm" for the MISRA C checks), and the texts as the console has them. */
#pragma once

#include "compiler_core/diag/MsgId.h"

#include <array>
#include <cstdint>

/* Message numbers by tag: ec_comment_unclosed_at_eof is 6. */
enum fe_message_number : int32_t {
#define FE_MESSAGE(number, tag, text, phrase) ec_##tag = number,
#define FE_UNTAGGED(number, text, phrase)
#include "compiler_core/parser/tqf/error/fe_messages.def"
#undef FE_MESSAGE
#undef FE_UNTAGGED
};

inline constexpr int32_t last_fe_message_number = 2389;
inline constexpr int32_t fe_message_table_size = last_fe_message_number + 2; /* with the null end entry */

/* The first numbers shown under the extension and MISRA C identities. */
inline constexpr int32_t first_extension_message = 2103;
inline constexpr int32_t first_misra_message = 2235;

/* The texts by number (null for numbers without a text) and, in parallel, 1 for the phrases
   and continuation lines that are not messages of their own. */
extern const std::array<const char*, fe_message_table_size> fe_message_texts;
extern const std::array<uint8_t, fe_message_table_size> fe_message_flags;

/* The console identity of a message number. Numbers of 65536 and more are identities
   composed as first letter << 24 | second letter << 16 | number. */
MsgId fe_message_id(uint32_t number);

/* The text of a message as the console holds it (its tables must be registered). */
const char* fe_message_text(int32_t number);

/* Whether a text holds a fill-in marker: a "%" that does not start "%%". */
bool text_has_fill_ins(const char* text);
bool message_has_fill_ins(int32_t number);
