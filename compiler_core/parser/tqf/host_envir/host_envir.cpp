/* Host environment services of the front end. */
#include "compiler_core/parser/tqf/host_envir/host_envir.h"

#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/host_envir/dir_list.h"
#include "compiler_core/parser/tqf/host_envir/host_files.h"
#include "compiler_core/parser/tqf/host_envir/host_paths.h"
#include "compiler_core/parser/tqf/host_envir/include_dirs.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// Prepares the front end's per-run host state, words the error summary for normal reports and for
// the signal handler, and computes small encodings and checksums. Both summary routes meet in
// write_error_summary, which is handed its texts and a sink, so the same wording goes to a stream
// or straight to the standard error descriptor. The handler works from texts stored in
// handler_texts when it was installed, together with the global error count and source name. The
// early initialisation clears the lists and names of the previous run before it reads the
// directory and environment afresh.
host_environment_record host_environment;
bool suppress_assertion_line_numbers = false;
const char* current_source_directory = nullptr;
const char* object_file_name = nullptr;

namespace {

/* The words of the summary line; taken from the catalogue before a signal can need them. */
struct summary_texts {
  const char* error;
  const char* errors;
  const char* catastrophe;
  const char* catastrophes;
  const char* and_word;
  const char* in_compilation_of; /* holds one "%s" for the source name */
  const char* in_this_compilation;
};

summary_texts catalogue_summary_texts() {
  return {fe_message_text(1742), fe_message_text(1743), fe_message_text(1744), fe_message_text(1745),
          fe_message_text(1746), fe_message_text(1747), fe_message_text(1748)};
}

summary_texts handler_texts;

/* Where the summary goes: a stream, or the standard error descriptor inside a handler. */
struct summary_sink {
  // The writer receives its own sink back, so both writers share one signature; the descriptor
  // writer ignores it, and stream is then null.
  void (*write)(const summary_sink& sink, const char* bytes, size_t length);
  std::FILE* stream;
};

void write_to_stream(const summary_sink& sink, const char* bytes, size_t length) {
  std::fwrite(bytes, 1, length, sink.stream);
}

void write_to_standard_error(const summary_sink&, const char* bytes, size_t length) {
  // A write may take only part of the bytes, so the loop goes on with the rest; on failure it
  // gives up quietly, having nowhere else to report.
  while (length > 0) {
    ssize_t written = ::write(STDERR_FILENO, bytes, length);
    if (written <= 0) return;
    bytes += written;
    length -= size_t(written);
  }
}

void put(const summary_sink& sink, const char* text) { sink.write(sink, text, std::strlen(text)); }

void put_number(const summary_sink& sink, unsigned long value) {
  // Digits are filled in from the end: 305 stores 5, 0, 3 and leaves start at 21. A 64-bit value
  // needs at most 20 places, and the do loop still writes one digit for 0.
  char digits[24];
  size_t start = sizeof digits;
  do {
    digits[--start] = char('0' + value % 10);
    value /= 10;
  } while (value != 0);
  sink.write(sink, digits + start, sizeof digits - start);
}

/* Formats without allocating or touching stdio state, so a signal handler may call it. */
void write_error_summary(const summary_sink& sink, const summary_texts& texts, unsigned long errors,
                         unsigned long catastrophes, const char* primary_source_name) {
  if (errors == 0 && catastrophes == 0) return;
  put_number(sink, errors);
  put(sink, " ");
  // Only a count of exactly 1 takes the singular, so 0 errors beside a catastrophe use the plural.
  put(sink, errors == 1 ? texts.error : texts.errors);
  if (catastrophes != 0) {
    put(sink, " ");
    put(sink, texts.and_word);
    put(sink, " ");
    put_number(sink, catastrophes);
    put(sink, " ");
    put(sink, catastrophes == 1 ? texts.catastrophe : texts.catastrophes);
  }
  put(sink, " ");
  if (primary_source_name && *primary_source_name && std::strcmp(primary_source_name, "-") != 0) {
    // The name is written as text, never used as a format.
    const char* text = texts.in_compilation_of;
    // The text must contain "%s": the length of the part before it is computed directly from this
    // pointer, and the part after it starts two characters on.
    const char* fill_in = std::strstr(text, "%s");
    sink.write(sink, text, size_t(fill_in - text));
    put(sink, primary_source_name);
    put(sink, fill_in + 2);
  } else {
    put(sink, texts.in_this_compilation);
  }
  put(sink, "\n");
}

}  // namespace

void host_envir_early_init() {
  static bool signals_installed = false;
  if (!signals_installed) {
    set_signal_handlers();
    signals_installed = true;
  }
  reset_dir_list_nodes();
  reset_include_directories();
  reset_host_paths();
  reset_host_files();
  // With no name set, an interrupt before the next source is known gets the summary without a
  // source name.
  primary_source_file_name = nullptr;
  current_source_directory = nullptr;
  object_file_name = nullptr;
  trans_unit_unique_id_text = nullptr;
  language_dialect = ld_cplusplus;
  const char* current = get_current_directory();
  // The path lies in a buffer that the next get_current_directory call reuses, so it is copied
  // here.
  host_current_directory = permanent_copy(current, std::strlen(current));
  read_host_environment_variables();
  search_source_directory_first = true;
  stack_include_directories = true;
}

void host_envir_init_for_compilation() { forget_compilation_directory_names(); }

void release_front_end_memory() {
  release_all_il_memory();
  release_scope_stack_array();
}

void read_host_environment_variables() {
  const char* base = std::getenv("TQF_BASE");
  // getenv answers null for an unset variable, and a std::string must not be assigned from null.
  host_environment.base_directory = base ? base : "";
  const char* suppress = std::getenv("TQF_SUPPRESS_ASSERTION_LINE_NUMBER");
  // Only the exact text "0" turns this off; a variable set to nothing or to "00" still suppresses
  // the numbers.
  suppress_assertion_line_numbers = suppress && std::strcmp(suppress, "0") != 0;
}

std::string predefined_macros_file_path() {
  const std::string& base = host_environment.base_directory;
  if (base.empty()) return "predefined_macros.txt";
  // The slash is added only when missing, so "/a/b" and "/a/b/" give the same path. The early
  // return above keeps back() away from an empty string.
  return base + (base.back() == '/' ? "" : "/") + "predefined_macros.txt";
}

void set_signal_handlers() {
  // Must come before the sigaction calls: a signal could arrive as soon as the handler is
  // installed, and the handler must not look texts up in the catalogue.
  handler_texts = catalogue_summary_texts();
  struct sigaction handler {};
  handler.sa_handler = interrupt_handler;
  sigemptyset(&handler.sa_mask);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // A compilation started with interrupts ignored (in the background) keeps ignoring them.
  struct sigaction previous {};
  // Setting the signal to ignored is also how the old disposition is read; an interrupt arriving
  // between the two calls is dropped instead of taking its default action.
  sigaction(SIGINT, &ignore, &previous);
  if (previous.sa_handler != SIG_IGN) sigaction(SIGINT, &handler, nullptr);
  sigaction(SIGTERM, &handler, nullptr);
}

void interrupt_handler(int) {
  // When no errors were counted the summary writes nothing, leaving only the line break and the
  // closing message. The process then leaves through _exit, which skips exit handlers and stdio
  // flushing, since neither may run inside a signal handler.
  summary_sink sink{write_to_standard_error, nullptr};
  put(sink, "\n");
  write_error_summary(sink, handler_texts, (unsigned long)front_end_error_count, 0, primary_source_file_name);
  put(sink, "Compilation terminated.\n");
  ::_exit(4);
}

void print_error_summary(std::FILE* stream, unsigned long errors, unsigned long catastrophes,
                         const char* primary_source_name) {
  write_error_summary({write_to_stream, stream}, catalogue_summary_texts(), errors, catastrophes,
                      primary_source_name);
}

int encode_utf16(uint32_t code_point, uint16_t out[2]) {
  if (code_point <= 0xFFFF) {
    out[0] = uint16_t(code_point);
    return 1;
  }
  if (code_point > 0x10FFFF) return 0;
  // For 0x1F600, subtracting 0x10000 leaves 0xF600, whose upper bits 0x3D give 0xD83D; the low ten
  // bits 0x200 give 0xDE00. The second unit needs no subtraction because the low ten bits of
  // 0x10000 are zero.
  out[0] = uint16_t(0xD800 | (((code_point - 0x10000) >> 10) & 0x3FF));
  out[1] = uint16_t(0xDC00 | (code_point & 0x3FF));
  return 2;
}

uint64_t bytes_to_target_int(const char* bytes, uint64_t count) {
  const auto* first = reinterpret_cast<const unsigned char*>(bytes);
  uint64_t value = 0;
  for (uint64_t i = 0; i < count; ++i) {
    // The most significant byte goes in first.
    unsigned char byte = first[target_types.little_endian ? count - 1 - i : i];
    // With 8-bit bytes, little-endian 0x34 0x12 is read from the last byte back: 0x12 first, then
    // 0x1200 + 0x34 = 0x1234. Bytes beyond 64 bits push the earliest ones out at the top.
    value = (value << target_types.bits_per_byte) + byte;
  }
  return value;
}

namespace {

// Each entry is the effect of one byte on the register, worked out at compile time. Entry 128
// shifts down to 1 in seven steps, and the eighth drops that bit and leaves 0xEDB88320.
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

// The terminating null is not part of the sum, and an empty text answers crc unchanged because the
// two inversions cancel. Summing "a" and then "b" from that result equals summing "ab" at once.
uint32_t string_crc32(const char* text, uint32_t crc) {
  // The register is kept inverted between calls, so a result continues as the next start.
  uint32_t value = ~crc;
  for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(text); *byte; ++byte)
    value = crc32_table[(value ^ *byte) & 0xFF] ^ (value >> 8);
  return ~value;
}
