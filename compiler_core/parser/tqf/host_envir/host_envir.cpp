/* Host environment services of the front end. */
#include "compiler_core/parser/tqf/host_envir/host_envir.h"

#include "compiler_core/parser/tqf/error/fe_messages.h"

#include <array>
#include <cstdlib>
#include <cstring>

host_environment_record host_environment;

void read_host_environment_variables() {
  const char* base = std::getenv("TQF_BASE");
  host_environment.base_directory = base ? base : "";
  const char* suppress = std::getenv("TQF_SUPPRESS_ASSERTION_LINE_NUMBER");
  host_environment.suppress_assertion_line_numbers = suppress && std::strcmp(suppress, "0") != 0;
}

std::string predefined_macros_file_path() {
  const std::string& base = host_environment.base_directory;
  if (base.empty()) return "predefined_macros.txt";
  return base + (base.back() == '/' ? "" : "/") + "predefined_macros.txt";
}

void print_error_summary(std::FILE* stream, unsigned long errors, unsigned long catastrophes,
                         const char* primary_source_name) {
  if (errors == 0 && catastrophes == 0) return;
  std::fprintf(stream, "%lu %s", errors, fe_message_text(errors == 1 ? 1742 : 1743));
  if (catastrophes != 0) {
    std::fprintf(stream, " %s ", fe_message_text(1746));
    std::fprintf(stream, "%lu %s", catastrophes, fe_message_text(catastrophes == 1 ? 1744 : 1745));
  }
  std::fputs(" ", stream);
  if (primary_source_name && *primary_source_name && std::strcmp(primary_source_name, "-") != 0) {
    // The message text holds one "%s" for the name; the name itself is never a format.
    const char* text = fe_message_text(1747);
    const char* fill_in = std::strstr(text, "%s");
    std::fwrite(text, 1, size_t(fill_in - text), stream);
    std::fputs(primary_source_name, stream);
    std::fputs(fill_in + 2, stream);
  } else {
    std::fputs(fe_message_text(1748), stream);
  }
  std::fputs("\n", stream);
}

int encode_utf16(uint32_t code_point, uint16_t out[2]) {
  if (code_point <= 0xFFFF) {
    out[0] = uint16_t(code_point);
    return 1;
  }
  if (code_point > 0x10FFFF) return 0;
  out[0] = uint16_t(0xD800 | (((code_point - 0x10000) >> 10) & 0x3FF));
  out[1] = uint16_t(0xDC00 | (code_point & 0x3FF));
  return 2;
}

namespace {

constexpr std::array<uint32_t, 256> crc32_table = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t byte = 0; byte < 256; ++byte) {
    uint32_t value = byte;
    for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
    table[byte] = value;
  }
  return table;
}();

}  // namespace

uint32_t string_crc32(const char* text, uint32_t crc) {
  // The register is kept inverted between calls, so a result continues as the next start.
  uint32_t value = ~crc;
  for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(text); *byte; ++byte)
    value = crc32_table[(value ^ *byte) & 0xFF] ^ (value >> 8);
  return ~value;
}
