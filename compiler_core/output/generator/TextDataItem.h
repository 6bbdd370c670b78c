// One content line of a segment part: the assembler text (or the assembler's instruction
// object) and, once the line is assembled, the encoded bytes and listing text the assembler
// attaches to it, and for ELF the line's data with its relocations. The line keeps copies of
// the bytes and the text, since the assembler reuses its storage for the next line.
#pragma once

#include "compiler_core/assembler/InlineAsmEntry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ByteVector;
class AcInstruction;
class ElfInstrData;

class TextDataItem final : public InlineAsmEntry {
public:
  TextDataItem(std::string text, bool userLine) : text_(std::move(text)), userLine_(userLine) {}
  TextDataItem(AcInstruction* instruction, bool userLine) : instruction_(instruction), userLine_(userLine) {}

  const std::string& Text() const override { return text_; }
  AcInstruction* Instruction() const override { return instruction_; }
  bool IsUserLine() const override { return userLine_; }

  void ClearAssembled() override;
  // A listing text that starts with the byte 2 carries a one- or two-byte mark that is
  // skipped. Runs of bytes are kept in attachment order; the last non-empty listing text
  // stands for the line.
  void AttachBytes(uint32_t length, const uint8_t* bytes, const char* listingText) override;
  // The line's ELF data, which the ELF writer places in the line's section, in attachment
  // order.
  void AttachElfData(std::shared_ptr<const ElfInstrData> data) override;
  const std::vector<std::shared_ptr<const ElfInstrData>>& ElfData() const { return elfData_; }
  // Appends every attached run, in order.
  void WriteData(ByteVector& out) const;
  // Hands the listing text to the sink line by line; later lines are indented to where the
  // first line's text after its first space begins (11 columns when that cannot be found).
  void ForEachListingLine(const std::function<void(const std::string&)>& sink) const;

  bool HasData() const { return !bytes_.empty(); }

private:
  std::string text_;
  AcInstruction* instruction_ = nullptr;
  bool userLine_;
  std::string listingText_;
  std::vector<uint8_t> bytes_;
  std::vector<std::shared_ptr<const ElfInstrData>> elfData_;
};
