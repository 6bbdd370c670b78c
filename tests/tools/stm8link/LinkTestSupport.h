// Helpers of the linker's tests: objects made from elfscript scripts in this process, small
// archives, a link run that answers its outputs or its messages, and the output read back by
// readers the linker does not share (the debugger kernel's ELF reader, the HEX reader).
#pragma once

#include "tools/stm8link/Linker.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace stm8link::test {

// The object an elfscript script (without its "write" line) makes.
std::vector<uint8_t> Object(const std::string& script);
InputFile Input(const std::string& name, std::vector<uint8_t> bytes);
InputFile ObjectInput(const std::string& name, const std::string& script);

// A GNU archive of the members; with `index`, a symbol index member ("/") first, and names
// longer than 15 characters go to the long name table.
std::vector<uint8_t> Archive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& members, bool index);

// Big-endian fields of an object's bytes, for tests that damage or bend a good object.
uint32_t Get(const std::vector<uint8_t>& bytes, size_t offset, int size);
void Put(std::vector<uint8_t>& bytes, size_t offset, int size, uint32_t value);
// The file offset of the header of the section with that name, or of its symbol table entry.
size_t SectionHeaderOf(const std::vector<uint8_t>& bytes, const std::string& name);
size_t SymbolEntryOf(const std::vector<uint8_t>& bytes, const std::string& name);

// The link's result, or its messages (FormatError texts as "file: text").
struct Result {
  std::optional<LinkOutputs> outputs;
  std::vector<std::string> errors;
};
Result LinkInputs(const std::vector<InputFile>& inputs, const std::string& memoryMap = "");

// The linked program as its readers see it.
struct Linked {
  std::map<uint32_t, std::vector<uint8_t>> image;  // the HEX file's bytes by address
  std::map<std::string, uint64_t> symbols;          // the executable's symbol table
  std::map<std::string, uint64_t> sections;         // section addresses
  uint64_t entry = 0;

  // `count` bytes of the image at `address`; the test fails where the image has none.
  std::vector<uint8_t> Bytes(uint32_t address, size_t count) const;
  uint64_t Symbol(const std::string& name) const;
};
Linked Read(const LinkOutputs& outputs);
// The link read back; a link that fails is a test failure, with its messages.
Linked LinkAndRead(const std::vector<InputFile>& inputs);

}  // namespace stm8link::test
