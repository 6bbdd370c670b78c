// One content line of a segment part: the assembler text (or the assembler's instruction
// object) and, once the line is assembled, the encoded bytes and listing text the assembler
// attaches to it, and for ELF the line's data with its relocations. The bytes are not
// copied: they stay in the assembler's storage, which must outlive every use of the item.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ByteVector;
class AcInstruction;
class ElfInstrData;

class TextDataItem {
public:
  TextDataItem(std::string text, bool userLine) : text_(std::move(text)), userLine_(userLine) {}
  TextDataItem(const AcInstruction* instruction, bool userLine) : instruction_(instruction), userLine_(userLine) {}

  // A listing text that starts with the byte 2 carries a one- or two-byte mark that is
  // skipped. Runs of bytes are kept in attachment order.
  void AttachBytes(uint32_t length, const uint8_t* bytes, const char* listingText);
  // The line's ELF data, which the ELF writer places in the line's section.
  void AttachElfData(std::shared_ptr<const ElfInstrData> data) { elfData_ = std::move(data); }
  const ElfInstrData* ElfData() const { return elfData_.get(); }
  // Appends every attached run, in order.
  void WriteData(ByteVector& out) const;
  // Hands the listing text to the sink line by line; later lines are indented to where the
  // first line's text after its first space begins (11 columns when that cannot be found).
  void ForEachListingLine(const std::function<void(const std::string&)>& sink) const;

  const std::string& Text() const { return text_; }
  const AcInstruction* Instruction() const { return instruction_; }
  bool IsUserLine() const { return userLine_; }
  bool HasData() const { return !pieces_.empty(); }

private:
  std::string text_;
  const AcInstruction* instruction_ = nullptr;
  bool userLine_;
  const char* listingText_ = nullptr;
  std::vector<std::pair<const uint8_t*, uint32_t>> pieces_;
  std::shared_ptr<const ElfInstrData> elfData_;
};
