// Registration of the catalogue's three slices with the console. Number k of a table is the
// catalogue entry k places after the slice's start, so Pe223 is entry 223, Pa001 entry 2103
// and Pm001 entry 2235; phrases are flagged, so the table dump leaves them out.
#include "compiler_core/parser/tqf_specific/PaMessageTables.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"

namespace {

struct MessageTable {
  const char* prefix;
  int32_t sliceStart;
  uint16_t count;
};

// Pm's last entry is the catalogue's null end entry, the array's last element.
constexpr MessageTable kTables[] = {
    {"Pe", 0, first_extension_message - 1},
    {"Pa", first_extension_message - 1, first_misra_message - first_extension_message},
    {"Pm", first_misra_message - 1, fe_message_table_size - first_misra_message},
};

struct DefaultLevel {
  int32_t firstNumber;
  int32_t lastNumber;
  MsConsole::Level level;
};

// Implicit function declarations are warnings; the Embedded C++ restrictions are errors no
// option can lower; the potential portability problems of conversions are not shown.
constexpr DefaultLevel kDefaultLevels[] = {
    {ec_implicit_func_decl, ec_implicit_func_decl, MsConsole::kWarning},
    {ec_templates_in_embedded_cplusplus, ec_multiple_inheritance_in_embedded_cplusplus, MsConsole::kError},
    {ec_impl_narrowing_64_bit_int, ec_pointer_conversion_to_same_size_int, MsConsole::kSuppressed},
};

}  // namespace

void pa_register_message_tables() {
  MsConsole& console = MsConsole::Instance();
  for (const MessageTable& table : kTables) {
    console.AddSubSystem(MsgId(table.prefix[0], table.prefix[1], 0).PrefixKey(),
                         fe_message_texts.data() + table.sliceStart, fe_message_flags.data() + table.sliceStart, 1,
                         table.count, table.prefix, nullptr);
  }
  for (const DefaultLevel& range : kDefaultLevels) {
    for (int32_t number = range.firstNumber; number <= range.lastNumber; ++number)
      console.SetTagLevel(fe_message_id(uint32_t(number)), range.level);
  }
}
