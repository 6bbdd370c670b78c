// A test-only assembler interface: it sizes a line by its first word (NOP 1 byte, JRA 2,
// CALL 3, anything else 0), records every line it is asked about, and can be told to
// assemble one text to another size, as a line whose size depends on what is known when.
#pragma once

#include "compiler_core/assembler/AsInterface.h"
#include "compiler_core/assembler/AsObjectOutput.h"
#include "compiler_core/assembler/InlineAsmEntry.h"

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class RecordingAssembler final : public OgAssemblerInterface {
public:
  std::vector<std::string> measured, assembled;
  std::map<std::string, int32_t> assembleAs;

  static int32_t SizeOf(const std::string& text) {
    std::istringstream words(text);
    std::string word;
    words >> word;
    static const std::map<std::string, int32_t> kSizes = {{"NOP", 1}, {"JRA", 2}, {"CALL", 3}};
    auto found = kSizes.find(word);
    return found == kSizes.end() ? 0 : found->second;
  }

  std::optional<std::string> QuoteName(const std::string&) const override { return std::nullopt; }
  bool IsReservedName(const char*) const override { return false; }
  // Each assembled line as "offset mode text".
  int32_t Assemble(bool, int32_t, int32_t offset, int32_t mode, InlineAsmEntry& entry, AssemblerSymbolResolver&,
                   AsSourcePositionProvider*) override {
    assembled.push_back(std::to_string(offset) + " " + std::to_string(mode) + " " + entry.Text());
    auto forced = assembleAs.find(entry.Text());
    return forced != assembleAs.end() ? forced->second : SizeOf(entry.Text());
  }
  int32_t MeasureSize(int32_t, int32_t, InlineAsmEntry& entry, AssemblerSymbolResolver&) override {
    measured.push_back(entry.Text());
    return SizeOf(entry.Text());
  }
  AsHandedObject* CreateListing(AsListFile&, int32_t, const OgAssemblerListFlags&) override { return nullptr; }
  void Release(AsHandedObject*) override {}
};

// Hands the output generator the one recording assembler.
class RecordingAssemblerFactory final : public OgAssemblerFactory {
public:
  explicit RecordingAssemblerFactory(RecordingAssembler*& made) : made_(made) {}
  std::unique_ptr<OgAssemblerInterface> CreateInterface(AsObjectOutput&, const AsInterfaceRequest&) const override {
    auto assembler = std::make_unique<RecordingAssembler>();
    made_ = assembler.get();
    return assembler;
  }

private:
  RecordingAssembler*& made_;
};
