// The archive layout: the magic, then per member a 60-byte text header (name, date, owner,
// mode, decimal size, "`\n") and the data padded to an even offset. GNU archives keep long
// names in the "//" member and refer to them as "/offset"; "/" is the symbol index.
#include "tools/stm8link/ArchiveReader.h"

#include "compiler_core/output/elf/ElfReadFormatError.h"
#include "tools/stm8link/LinkError.h"

#include <cstring>

namespace stm8link {
namespace {

constexpr char kMagic[] = "!<arch>\n";
constexpr size_t kMagicSize = 8;
constexpr size_t kHeaderSize = 60;

std::string Field(std::span<const uint8_t> bytes, size_t at, size_t size) {
  std::string text(bytes.begin() + at, bytes.begin() + at + size);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A decimal field of digits only; nothing for anything else.
bool Decimal(const std::string& text, uint64_t& value) {
  if (text.empty()) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + uint64_t(c - '0');
  }
  return true;
}

class ArchiveReader {
public:
  ArchiveReader(const std::string& name, std::shared_ptr<const std::vector<uint8_t>> storage)
      : name_(name), storage_(std::move(storage)), bytes_(*storage_) {}

  std::vector<ObjectFile> Read() {
    std::vector<ObjectFile> members;
    for (size_t at = kMagicSize; at < bytes_.size(); at += at % 2) {
      if (bytes_.size() - at < kHeaderSize) Fail(at, "a member header is cut short by the end of the archive");
      std::string rawName = Field(bytes_, at, 16);
      uint64_t size = 0;
      if (!Decimal(Field(bytes_, at + 48, 10), size)) Fail(at + 48, "a member's size field is not a decimal number");
      if (bytes_[at + 58] != '`' || bytes_[at + 59] != '\n') Fail(at + 58, "a member header does not end in \"`\\n\"");
      const size_t data = at + kHeaderSize;
      const std::string member = MemberName(rawName, at);
      if (size > bytes_.size() - data)
        Fail(at + 48, "member '" + member + "': its size " + std::to_string(size) + " is past the end of the archive (" +
                          std::to_string(bytes_.size()) + " bytes)");
      const std::span<const uint8_t> contents = bytes_.subspan(data, size);
      at = data + size;
      if (rawName == "/" || rawName == "/SYM64/" || rawName == "__.SYMDEF" || rawName == "__.SYMDEF SORTED") continue;
      if (rawName == "//") {
        longNames_ = contents;
        continue;
      }
      members.push_back(ReadObject(name_ + "(" + member + ")", storage_, contents));
    }
    return members;
  }

private:
  [[noreturn]] void Fail(uint64_t offset, const std::string& text) const {
    throw ElfRead::FormatError(name_, offset, text + " (at offset " + Hex(offset) + ")");
  }

  std::string MemberName(const std::string& raw, size_t at) const {
    if (raw.rfind("#1/", 0) == 0) Fail(at, "BSD member names (\"#1/\") are not read");
    if (raw.size() > 1 && raw[0] == '/' && raw != "//" && raw != "/SYM64/") {
      uint64_t offset = 0;
      if (!Decimal(raw.substr(1), offset) || offset >= longNames_.size())
        Fail(at, "member name '" + raw + "' is not in the long name table");
      size_t end = offset;
      while (end < longNames_.size() && longNames_[end] != '\n') ++end;
      std::string name(longNames_.begin() + offset, longNames_.begin() + end);
      if (!name.empty() && name.back() == '/') name.pop_back();
      return name;
    }
    if (raw.size() > 1 && raw.back() == '/') return raw.substr(0, raw.size() - 1);
    return raw;
  }

  const std::string& name_;
  std::shared_ptr<const std::vector<uint8_t>> storage_;
  std::span<const uint8_t> bytes_;
  std::span<const uint8_t> longNames_;
};

}  // namespace

bool IsArchive(std::span<const uint8_t> bytes) {
  return bytes.size() >= kMagicSize && std::memcmp(bytes.data(), kMagic, kMagicSize) == 0;
}

std::vector<ObjectFile> ReadArchive(const std::string& name, std::shared_ptr<const std::vector<uint8_t>> storage) {
  return ArchiveReader(name, std::move(storage)).Read();
}

}  // namespace stm8link
