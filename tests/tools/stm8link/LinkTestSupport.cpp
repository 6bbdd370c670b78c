// Test helpers of the linker.
#include "tests/tools/stm8link/LinkTestSupport.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleMessages.h"
#include "compiler_core/output/elf/ElfReadFormatError.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "platform/kernel/ElfSymbols.h"
#include "tools/elfscript/ElfScript.h"
#include "tools/sim/IntelHex.h"
#include "tools/stm8link/LinkError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace stm8link::test {
namespace {

// The static's initialiser runs once per process, so each call of Object can ask for the console
// without installing it again.
void InstallConsole() {
  static const bool installed = [] {
    PaConsoleApplicationInterface::Install();
    MsConsole::Instance().AddSubSystemWithoutFlags(kMsPrefixKey, kMsMessageTexts, 1, kMsMessageCount, "Ms", nullptr);
    return true;
  }();
  (void)installed;
}

// An ar member header is exactly 60 bytes: fields of 16, 12, 6, 6, 8 and 10 and the 2-byte end
// mark. The 61st byte of the buffer takes snprintf's terminator and is not copied. A name over 16
// characters would push the later fields out of place.
std::string Header(const std::string& name, size_t size) {
  char header[61];
  std::snprintf(header, sizeof header, "%-16s%-12s%-6s%-6s%-8s%-10zu`\n", name.c_str(), "0", "0", "0", "644", size);
  return std::string(header, 60);
}

}  // namespace

std::vector<uint8_t> Object(const std::string& script) {
  InstallConsole();
  static int counter = 0;
  // Process id and counter keep test processes running side by side, and repeated calls within
  // one, from sharing a file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("stm8link-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".o");
  std::istringstream in(script + "\nwrite " + path.string() + "\n");
  RunElfScript(in, "script");
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

InputFile Input(const std::string& name, std::vector<uint8_t> bytes) {
  return {name, std::make_shared<const std::vector<uint8_t>>(std::move(bytes))};
}

InputFile ObjectInput(const std::string& name, const std::string& script) { return Input(name, Object(script)); }

// Builds the archive in order: magic, optional index, long-name table, members. Names are settled
// in a first pass because the table has to precede the members that refer to it.
std::vector<uint8_t> Archive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& members, bool index) {
  std::string out = "!<arch>\n";
  const auto add = [&](const std::string& name, const std::string& data) {
    out += Header(name, data.size()) + data;
    // Members start at even offsets; the filler byte is not counted in the header's size.
    if (out.size() % 2) out += '\n';
  };
  // An index with a symbol count of zero. The explicit length is needed, as the literal would
  // otherwise end at its first zero byte.
  if (index) add("/", std::string("\0\0\0\0", 4));
  std::string longNames;
  std::vector<std::string> names;
  for (const auto& [name, bytes] : members) {
    // Fifteen characters and the closing slash just fill the 16-byte field. Longer names become a
    // slash and their offset in the table: after one of 20 characters, stored with slash and
    // newline, the next is "/22".
    if (name.size() < 16) {
      names.push_back(name + "/");
      continue;
    }
    names.push_back("/" + std::to_string(longNames.size()));
    longNames += name + "/\n";
  }
  if (!longNames.empty()) add("//", longNames);
  for (size_t i = 0; i < members.size(); ++i) add(names[i], std::string(members[i].second.begin(), members[i].second.end()));
  return std::vector<uint8_t>(out.begin(), out.end());
}

// Reads most significant byte first, so 0x12 0x34 gives 0x1234. At most 4 bytes fit the result,
// and reading past the end throws.
uint32_t Get(const std::vector<uint8_t>& bytes, size_t offset, int size) {
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) value = value << 8 | bytes.at(offset + size_t(i));
  return value;
}

// Fills from the last byte back, dropping value bits that do not fit: 3 in two bytes is written as
// 00 03.
void Put(std::vector<uint8_t>& bytes, size_t offset, int size, uint32_t value) {
  for (int i = size - 1; i >= 0; --i, value >>= 8) bytes.at(offset + size_t(i)) = static_cast<uint8_t>(value);
}

namespace {

std::string StringAt(const std::vector<uint8_t>& bytes, size_t offset) {
  std::string text;
  while (bytes.at(offset)) text += static_cast<char>(bytes[offset++]);
  return text;
}

size_t SectionHeader(const std::vector<uint8_t>& bytes, uint32_t index) { return Get(bytes, 32, 4) + 40 * size_t(index); }

}  // namespace

size_t SectionHeaderOf(const std::vector<uint8_t>& bytes, const std::string& name) {
  const uint32_t count = Get(bytes, 48, 2);
  // The header's field at 50 is the index of the section that holds the section names.
  const size_t names = Get(bytes, SectionHeader(bytes, Get(bytes, 50, 2)) + 16, 4);
  // Entry 0 of an ELF section table is reserved, so the search starts at 1.
  for (uint32_t i = 1; i < count; ++i)
    if (StringAt(bytes, names + Get(bytes, SectionHeader(bytes, i), 4)) == name) return SectionHeader(bytes, i);
  // The test is marked failed but goes on with 0, so the caller gets an offset that is no section
  // header.
  ADD_FAILURE() << "no section " << name;
  return 0;
}

size_t SymbolEntryOf(const std::vector<uint8_t>& bytes, const std::string& name) {
  const size_t symtab = SectionHeaderOf(bytes, ".symtab");
  // The symbol table's link field, at 24, names the string section its names are in.
  const size_t strings = Get(bytes, SectionHeader(bytes, Get(bytes, symtab + 24, 4)) + 16, 4);
  const size_t start = Get(bytes, symtab + 16, 4);
  for (size_t at = start; at < start + Get(bytes, symtab + 20, 4); at += 16)
    if (StringAt(bytes, strings + Get(bytes, at, 4)) == name) return at;
  ADD_FAILURE() << "no symbol " << name;
  return 0;
}

// An empty map text selects the default one. The map is parsed inside the try, so its errors land
// in the result like those of the link, and outputs stays unset. Other exceptions reach the test.
Result LinkInputs(const std::vector<InputFile>& inputs, const std::string& memoryMap) {
  Result result;
  try {
    const MemoryMap map = ParseMemoryMap(memoryMap.empty() ? DefaultMemoryMapText() : memoryMap, "test.memmap");
    result.outputs = Link(inputs, map, "test.elf");
  } catch (const LinkError& error) {
    result.errors = error.Messages();
  } catch (const ElfRead::FormatError& error) {
    result.errors = {error.FileName() + ": " + error.Text()};
  }
  return result;
}

std::vector<uint8_t> Linked::Bytes(uint32_t address, size_t count) const {
  // upper_bound finds the first block starting after the address, so the one before it is the
  // candidate. The begin test must come first, as there is nothing before the first block. With 4
  // bytes at 0x8000, two bytes from 0x8002 are found and three are not. A range running on into
  // another block counts as absent.
  auto it = image.upper_bound(address);
  if (it == image.begin() || address + count > std::prev(it)->first + std::prev(it)->second.size()) {
    ADD_FAILURE() << "the image has no " << count << " bytes at 0x" << std::hex << address;
    return {};
  }
  --it;
  const auto begin = it->second.begin() + (address - it->first);
  return std::vector<uint8_t>(begin, begin + ptrdiff_t(count));
}

uint64_t Linked::Symbol(const std::string& name) const {
  auto it = symbols.find(name);
  if (it == symbols.end()) {
    ADD_FAILURE() << "no symbol " << name;
    return 0;
  }
  return it->second;
}

// Memory bytes come from the hex output, names and addresses from the ELF. If the ELF cannot be
// read, the test fails and only the image is filled.
Linked Read(const LinkOutputs& outputs) {
  Linked linked;
  std::istringstream hex(outputs.hex);
  linked.image = ReadIntelHex(hex, "test.hex");
  std::string error;
  const std::optional<platform::kernel::ElfImage> elf = platform::kernel::ReadElfSymbols(outputs.elf, error);
  EXPECT_TRUE(elf) << error;
  if (!elf) return linked;
  // A name that occurs twice keeps the value of its last symbol.
  for (const auto& symbol : elf->symbols) linked.symbols[symbol.name] = symbol.value;
  for (const auto& section : elf->sections) linked.sections[section.name] = section.address;
  // The entry address is at 24 to 27, most significant byte first. The cast keeps a top byte of
  // 0x80 or more from being shifted into an int's sign bit.
  linked.entry = uint64_t(outputs.elf[24]) << 24 | outputs.elf[25] << 16 | outputs.elf[26] << 8 | outputs.elf[27];
  return linked;
}

}  // namespace stm8link::test

namespace stm8link::test {

// Links with the default map. A failed link is reported with its messages and gives an empty
// Linked, so later lookups fail as well.
Linked LinkAndRead(const std::vector<InputFile>& inputs) {
  const Result result = LinkInputs(inputs);
  if (!result.outputs) {
    ADD_FAILURE() << "the link fails: " << testing::PrintToString(result.errors);
    return {};
  }
  return Read(*result.outputs);
}

}  // namespace stm8link::test
