// What the STM8 assembler tests share: a core (in inline mode unless asked) over the fixture's symbols and a
// KOBIN or ELF writer, and the bytes of assembled lines as text.
#pragma once

#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AcSegmentHandlerStandalone.h"
#include "compiler_core/assembler/AoElf.h"
#include "compiler_core/assembler/AoKobin.h"
#include "compiler_core/assembler/stm8/AsTextAssembly.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "tests/compiler_core/assembler/AsTestSupport.h"

class AsLineAssembler : public AssemblerFixture {
protected:
  explicit AsLineAssembler(bool elf = false, bool standalone = false) : AssemblerFixture(elf, standalone) {
    InstallMessageGroups();
    AoSetCurrentOutput(&kobin);
  }
  ~AsLineAssembler() override { AoSetCurrentOutput(nullptr); }

  // Parses the text into a fresh list, which holds its items until the next call.
  void Parse(const std::string& text) {
    Core().AsmList().Clear();
    AsTextAssembly::Parse(text, nullptr, DiSourcePosition());
  }
  // Assembles the text at the address; the list holds its items until the next call.
  int64_t Assemble(const std::string& text, int64_t address = 0x8000) {
    Parse(text);
    int64_t size = AsTextAssembly::Layout(address);
    AsTextAssembly::Encode();
    return size;
  }

  // The code of the text's items, "F6 01" style; KOBIN records of unsolved values as the
  // writer lists them.
  std::string Bytes(const std::string& text, int64_t address = 0x8000) {
    Assemble(text, address);
    std::string hex;
    for (AcAsmListItem* item : Core().AsmList().Items())
      if (AcInstruction* instruction = item->AsInstruction()) hex += instruction->CodeText();
    std::string spaced;
    for (size_t i = 0; i < hex.size(); i += 2) spaced += (i ? " " : "") + hex.substr(i, 2);
    return spaced;
  }

  AoKobin kobin{false};
  // The encoder's own messages ("Ab").
  AsMessageRecorder encoderMessages{'b'};
};

// A whole source over a standalone run's own segment parts.
class AsSegmentedAssembler : public AsLineAssembler {
protected:
  explicit AsSegmentedAssembler(bool elf = false) : AsLineAssembler(elf, true) {
    AcCore::Destroy();
    AcCore::CreateStandalone(output, settings, &symbols, parts);
  }

  AcSegmentHandlerStandalone parts;
};
