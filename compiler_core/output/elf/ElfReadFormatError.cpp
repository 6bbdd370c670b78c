// The message of a format error.
#include "compiler_core/output/elf/ElfReadFormatError.h"

#include "compiler_core/util/GeNumberText.h"

namespace ElfRead {
namespace {

// Builds the what() text of a format error from file, offset and text; with no file name, even a
// nonzero offset is dropped.
std::string MessageOf(const std::string& fileName, uint64_t offset, const std::string& text) {
  if (fileName.empty()) return text;
  std::string message = "In " + fileName;
  if (offset != 0) message += " around offset " + GeToStringHex64(offset);
  return message + ": " + text;
}

}  // namespace

// The base is initialized before the members, so MessageOf reads the strings before they are
// moved.
FormatError::FormatError(std::string fileName, uint64_t offset, std::string text)
    : std::runtime_error(MessageOf(fileName, offset, text)),
      fileName_(std::move(fileName)),
      offset_(offset),
      text_(std::move(text)) {}

}  // namespace ElfRead
