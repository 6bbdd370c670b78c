/* The front end's file operations on the host. */
#include "compiler_core/parser/tqf/host_envir/host_files.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/file_errors.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/host_envir/multibyte.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf_specific/support/PaSupportServices.h"
#include "compiler_core/util/outfile/GeOutputFile.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens and closes the front end's files, reads lines, times and the current directory, and
// renders text with escapes. An output is a GeOutputFile paired with a stdio stream:
// open_output_file registers the pair, and close_file_checked takes it out again and commits it,
// so outputs must be closed through that function to be committed. The three buffers here are made
// on first use and then reused, so a returned pointer holds only until the next call that fills
// the same buffer.
struct file_buffers {
  text_buffer* current_directory;
  text_buffer* escaped;
  text_buffer* line;
};
file_buffers buffers;

/* The outputs open for writing: each stream writes a duplicate of its output's descriptor,
   and its content reaches the target only when the stream is closed without failure. */
std::vector<std::pair<std::FILE*, std::unique_ptr<GeOutputFile>>> open_outputs;

// Moves ownership to the caller and forgets the stream. Null means the stream did not come from
// open_output_file, as with inputs and stdout.
std::unique_ptr<GeOutputFile> take_output(std::FILE* file) {
  for (auto entry = open_outputs.begin(); entry != open_outputs.end(); ++entry) {
    if (entry->first != file) continue;
    std::unique_ptr<GeOutputFile> output = std::move(entry->second);
    open_outputs.erase(entry);
    return output;
  }
  return nullptr;
}

// The pointer is taken by reference so that the first call stores the new buffer in its slot;
// later calls ignore the capacity.
text_buffer* static_buffer(text_buffer*& buffer, size_t initial_capacity) {
  if (!buffer) buffer = alloc_text_buffer(initial_capacity);
  return buffer;
}

void append(text_buffer* buffer, const char* text, size_t length) { add_to_text_buffer(buffer, text, length); }

void terminate(text_buffer* buffer) { append(buffer, "", 1); }

}  // namespace

std::FILE* open_file_with_status(const char* file_name, const char* mode, file_status* status) {
  *status = {};
  if (!file_name || !*file_name) {
    status->flags = fsf_invalid_name;
    return nullptr;
  }
  std::FILE* file = std::fopen(file_name, mode);
  if (!file) {
    status->error_number = errno;
    status->flags = errno == ENOENT ? fsf_not_found : fsf_system_error;
    return nullptr;
  }
  // fopen can succeed on a directory opened for reading, so the file is checked after opening as
  // well. The stat below only decides which reason is reported.
  if (!get_file_time(file_name, nullptr)) {
    std::fclose(file);
    struct stat info;
    bool directory = ::stat(file_name, &info) == 0 && S_ISDIR(info.st_mode);
    status->flags = directory ? fsf_directory : fsf_not_regular;
    return nullptr;
  }
  return file;
}

std::FILE* open_input_file(const char* file_name, file_status* status) {
  return open_file_with_status(file_name, "rb", status);
}

std::FILE* open_output_file(const char* file_name, bool binary, bool update, file_status* status) {
  *status = {};
  // Writing over the source being compiled would lose it.
  if (!file_name || !*file_name ||
      (primary_source_file_name && std::strcmp(file_name, primary_source_file_name) == 0)) {
    status->flags = fsf_invalid_name;
    return nullptr;
  }
  std::unique_ptr<GeOutputFile> output;
  try {
    // The constructor reports failure by throwing; the exception is turned into status flags here
    // and goes no further.
    output = std::make_unique<GeOutputFile>(file_name);
  } catch (const GeOutputFileError& failure) {
    status->error_number = failure.error;
    status->flags = failure.error == EISDIR ? fsf_directory : fsf_system_error;
    return nullptr;
  }
  const char* mode = update ? (binary ? "w+b" : "w+") : (binary ? "wb" : "w");
  // The stream gets its own descriptor, so fclose can close it while the output keeps the original
  // for its commit.
  int descriptor = ::dup(output->Descriptor());
  std::FILE* file = descriptor < 0 ? nullptr : ::fdopen(descriptor, mode);
  if (!file) {
    // errno is saved before close, which may change it. Returning here also destroys the output
    // without a commit.
    status->error_number = errno;
    status->flags = fsf_system_error;
    if (descriptor >= 0) ::close(descriptor);
    return nullptr;
  }
  open_outputs.emplace_back(file, std::move(output));
  return file;
}

int close_file_checked(std::FILE* file, int* error_number) {
  // A null stream counts as closed, and error_number is then left untouched.
  if (!file) return 0;
  *error_number = 0;
  int failed = 0;
  if (std::fflush(file) != 0) {
    failed = 1;
    *error_number = errno;
  }
  if (std::ferror(file)) {
    failed = 1;
    // A stream error that the flush did not report leaves no system code behind.
    if (*error_number == 0) *error_number = errno;
  }
  // The entry is removed before fclose, since a later stream may be given the same address and
  // would match a stale entry.
  std::unique_ptr<GeOutputFile> output = take_output(file);
  if (file != stdout && std::fclose(file) != 0) {
    failed = 1;
    *error_number = errno;
  }
  // After a failure the output is destroyed uncommitted. Streams without an output, such as
  // inputs, are finished here too.
  if (failed || !output) return failed;
  GeOutputFile::Result result = output->Commit();
  // A result marked as reported also answers 0, with the error number still 0. Otherwise kFailed
  // passes on its own error, and any remaining status becomes EEXIST.
  if (result.status == GeOutputFile::Status::kDone || result.reported) return 0;
  *error_number = result.status == GeOutputFile::Status::kFailed ? result.error : EEXIST;
  return 1;
}

void change_directory(const char* path) {
  if (::chdir(path) != 0) catastrophic_error_with_text(ec_cannot_chdir, path);
}

const char* get_current_directory() {
  text_buffer* buffer = static_buffer(buffers.current_directory, 256);
  for (;;) {
    if (::getcwd(buffer->data, buffer->capacity)) return buffer->data;
    // ERANGE means only that the path did not fit, so the buffer grows by 256 bytes and the call
    // is repeated; any other error is catastrophic.
    if (errno != ERANGE) catastrophic_error_with_text(ec_zrn_cannot_obtain_absolute_path, ".");
    expand_text_buffer(buffer, buffer->capacity + 256);
  }
}

bool get_file_time(const char* file_name, int64_t* time) {
  uint64_t written = 0;
  bool found = pa_file_status(file_name, &written) != 0;
  // A caller that only asks whether the file is acceptable passes null, as open_file_with_status
  // does.
  if (time) *time = int64_t(written);
  return found;
}

const char* file_time_text(const char* file_name, bool strip_newline) {
  // Shared by all calls, so the next one overwrites the text; ctime_r needs at least 26 bytes.
  static char text[64];
  int64_t time = 0;
  if (!get_file_time(file_name, &time)) return nullptr;
  std::time_t seconds = std::time_t(time);
  if (!::ctime_r(&seconds, text)) return nullptr;
  if (strip_newline) {
    if (char* newline = std::strchr(text, '\n')) *newline = '\0';
  }
  return text;
}

const char* read_text_line(std::FILE* file) {
  text_buffer* buffer = static_buffer(buffers.line, 1024);
  reset_text_buffer(buffer);
  int c;
  // Tells an empty line from the end of the file: a lone line break answers an empty text, while
  // no bytes at all answer null. A last line without a line break is still returned.
  bool read_any = false;
  while ((c = std::fgetc(file)) != EOF) {
    read_any = true;
    if (c == '\n') break;
    char byte = char(c);
    append(buffer, &byte, 1);
  }
  if (!read_any) return nullptr;
  // Trailing white space goes, including the carriage return of a CRLF line. The cast matters
  // because isspace is undefined for negative values other than EOF.
  while (buffer->length > 0 && std::isspace(static_cast<unsigned char>(buffer->data[buffer->length - 1])))
    --buffer->length;
  terminate(buffer);
  return buffer->data;
}

// Answers the characters written, not those read, without the terminator: with both options on, a,
// a quote, b and a line break become 1 + 2 + 1 + 2 = 6.
size_t escape_text(const char* text, text_buffer* buffer, bool escape_quotes, bool printable_only) {
  reset_text_buffer(buffer);
  size_t characters = 0;
  for (const char* p = text; *p;) {
    unsigned char byte = static_cast<unsigned char>(*p);
    size_t length = scan_char_length(p);
    // Multibyte characters are tested first and copied whole, so a later byte that happens to
    // equal a quote or backslash is not escaped. They count as one character.
    if (length > 1) {
      append(buffer, p, length);
      characters += 1;
    } else if (escape_quotes && (byte == '"' || byte == '\\')) {
      append(buffer, "\\", 1);
      append(buffer, p, 1);
      characters += 2;
    } else if (printable_only && byte == '\n') {
      append(buffer, "\\n", 2);
      characters += 2;
    } else if (printable_only && !std::isprint(byte)) {
      char octal[8];
      // Three octal digits hold any 8-bit byte, from \000 to \377, so the escape is exactly four
      // characters long; byte 7 becomes \007.
      std::snprintf(octal, sizeof octal, "\\%03o", unsigned(byte & UCHAR_MAX));
      append(buffer, octal, 4);
      characters += 4;
    } else {
      append(buffer, p, 1);
      characters += 1;
    }
    p += length;
  }
  terminate(buffer);
  return characters;
}

const char* escaped_text(const char* text) {
  // This is the buffer write_escaped_text uses too, so a call to either one replaces the text
  // returned here.
  text_buffer* buffer = static_buffer(buffers.escaped, 256);
  escape_text(text, buffer, true, true);
  return buffer->data;
}

size_t write_escaped_text(const char* text, std::FILE* stream, bool escape_quotes, bool printable_only) {
  text_buffer* buffer = static_buffer(buffers.escaped, 256);
  size_t characters = escape_text(text, buffer, escape_quotes, printable_only);
  std::fputs(buffer->data, stream);
  return characters;
}

void reset_host_files() {
  // The buffers are emptied but kept for the next run; those never used are still null and are
  // passed over.
  for (text_buffer* buffer : {buffers.current_directory, buffers.escaped, buffers.line})
    if (buffer) reset_text_buffer(buffer);
}
