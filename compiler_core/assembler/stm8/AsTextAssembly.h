// Assembles a text of assembler lines with the core made by the caller: parses it into the
// core's assembler list, lays the items out from a start address until their sizes repeat,
// and encodes them. The inline-assembly entry points and the test programs build on it.
#pragma once

#include "compiler_core/assembler/AsTextLanguage.h"
#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <string_view>

class AsSourcePositionProvider;

class AsTextAssembly {
public:
  // Parses the text; its items are appended to the core's assembler list. Parser values are
  // released afterwards.
  static void Parse(std::string_view text, AsSourcePositionProvider* positions, const DiSourcePosition& start);
  // Gives every instruction item its address from `start` on, again until no size changes;
  // answers the total size.
  static int64_t Layout(int64_t start);
  // Encodes every instruction item into its stream.
  static void Encode();

  // A statement a user wrote, from a fresh list: its size as the size pass measures it,
  // reporting nothing, and as the emission pass assembles it at the address, reporting each
  // fault once, never as an inconsistency of the compiler.
  static int64_t MeasureSize(std::string_view text, AsSourcePositionProvider* positions, const DiSourcePosition& start);
  static int64_t Assemble(std::string_view text, AsSourcePositionProvider* positions, const DiSourcePosition& start,
                          int64_t address);

  // Layouts after which sizes that still change are taken as they are.
  static constexpr int32_t kMaxLayouts = 100;

private:
  // Reports (and leaves out) each item that does not lie within the target's address space.
  static void CheckAddresses();
};

// The STM8 language for the assembler factory, over the routines above.
const AsTextLanguage& Stm8AssemblerLanguage();
