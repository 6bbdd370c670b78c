// One line of a segment part as the assembler's inline entry points see it: the text a user
// or the compiler wrote (or an instruction object the back end built), and the place where
// the assembled line leaves its code and listing text for the object writers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class AcInstruction;
class ElfInstrData;

class InlineAsmEntry {
public:
  virtual ~InlineAsmEntry() = default;
  virtual const std::string& Text() const = 0;
  // Null for a text line. An instruction item belongs to the assembler list of the run that
  // made it; assembling it writes its code stream.
  virtual AcInstruction* Instruction() const = 0;
  // A line from user inline assembly: its faults are the user's errors.
  virtual bool IsUserLine() const = 0;

  // Forgets what an earlier assembly of the line attached.
  virtual void ClearAssembled() = 0;
  // One item's KOBIN code bytes and its listing text; the entry keeps copies.
  virtual void AttachBytes(uint32_t length, const uint8_t* bytes, const char* listingText) = 0;
  // One item's ELF data, shared with the assembler.
  virtual void AttachElfData(std::shared_ptr<const ElfInstrData> data) = 0;
};
