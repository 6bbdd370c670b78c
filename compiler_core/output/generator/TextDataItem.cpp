// Content lines: attaching the assembler's bytes and listing, writing and listing them.
#include "compiler_core/output/generator/TextDataItem.h"

#include "compiler_core/output/encoding/ByteVector.h"

#include <string_view>

void TextDataItem::ClearAssembled() {
  listingText_.clear();
  bytes_.clear();
  elfData_.clear();
}

void TextDataItem::AttachBytes(uint32_t length, const uint8_t* bytes, const char* listingText) {
  if (listingText && listingText[0] == 2) listingText += listingText[1] != 0 ? 2 : 1;
  if (listingText && *listingText) listingText_ = listingText;
  if (length != 0) bytes_.insert(bytes_.end(), bytes, bytes + length);
}

void TextDataItem::AttachElfData(std::shared_ptr<const ElfInstrData> data) {
  if (data) elfData_.push_back(std::move(data));
}

void TextDataItem::WriteData(ByteVector& out) const { out.AppendBytes(bytes_.data(), bytes_.size()); }

void TextDataItem::ForEachListingLine(const std::function<void(const std::string&)>& sink) const {
  if (listingText_.empty()) return;
  std::string_view text(listingText_);
  size_t indent = 11;
  const size_t space = text.find(' ');
  if (space != std::string_view::npos && space != 0) {
    const size_t next = text.find_first_not_of(' ', space);
    if (next != std::string_view::npos && text[next] != '\n') indent = next;
  }
  bool first = true;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    sink(first ? std::string(text.substr(start, end - start))
               : std::string(indent, ' ') + std::string(text.substr(start, end - start)));
    first = false;
    if (end == text.size()) break;
    start = end + 1;
  }
}
