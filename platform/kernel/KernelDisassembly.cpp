// Disassembly and code queries in the kernel: instructions are read through the
// loaded driver's memory entries and turned into text by the kernel's
// disassembler; a text names a place when it is a symbol.
#include "platform/kernel/KernelBodies.h"

#include "platform/kernel/Kernel.h"

#include <cstdio>
#include <cstring>

namespace platform::kernel {

namespace {

Kernel& K() { return TheKernel(); }

constexpr uint32_t kLongestInstruction = 8;

// One instruction at the place: its text and length; false when there is none.
bool DisassembleOne(const DkKernelLocation& at, std::string& text, uint32_t& length) {
  if (!K().GetDisassembler()) return false;
  uint8_t bytes[kLongestInstruction] = {};
  uint32_t count = kLongestInstruction;
  // Near the end of memory fewer bytes are there.
  while (count > 0 && K().MoveMemory(false, at, static_cast<int32_t>(count), bytes, 8) == 0) --count;
  return count > 0 && K().GetDisassembler()(bytes, count, text, length) && length > 0;
}

// With the address shown (a non-zero first word of the options) an instruction
// line starts with it, after a line per code label at the place.
std::string AddressText(const DkKernelLocation& at) {
  char text[24];
  std::snprintf(text, sizeof text, "%06llX  ", static_cast<unsigned long long>(at.address));
  return text;
}

std::string LabelLines(const DkKernelLocation& at) {
  std::string lines;
  for (int32_t handle : K().Program().SymbolsAt(at)) {
    const SymbolRecord* symbol = K().Program().Symbol(handle);
    if (symbol && !symbol->sectionMarker && (symbol->kind == kSymbolFunction || symbol->kind == kSymbolAsmLabel))
      lines += symbol->name + ":\n";
  }
  return lines;
}

int16_t DisassembleLines(const DkKernelLocation* at, const DkDisassemblyOptions* options, char* buffer, int32_t size,
                         DkKernelLocation* next) {
  if (!at || !options || !buffer || size <= 0 || !next) return -1;
  DkKernelLocation place = *at;
  std::string lines;
  for (uint32_t line = 0; line < std::max<uint32_t>(options->lineCount, 1); ++line) {
    std::string text;
    uint32_t length = 0;
    if (!DisassembleOne(place, text, length)) return -2;
    if (options->first != 0) text = LabelLines(place) + AddressText(place) + text;
    lines += (line ? "\n" : "") + text;
    place.address += length;
  }
  std::size_t copied = std::min<std::size_t>(lines.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, lines.data(), copied);
  buffer[copied] = '\0';
  *next = place;
  return 0;
}

}  // namespace

int16_t KernelBodies::Disassemble(const DkKernelLocation* at, int32_t context, const DkDisassemblyOptions* options,
                                  char* buffer, int32_t size, DkKernelLocation* next) {
  if (!K().IsContext(context)) return -1;
  return DisassembleLines(at, options, buffer, size, next);
}

int16_t KernelBodies::Disassemble2(const DkKernelLocation* at, int32_t, const DkDisassemblyOptions* options,
                                   char* buffer, int32_t size, DkKernelLocation* next) {
  return DisassembleLines(at, options, buffer, size, next);
}

int16_t KernelBodies::TextLocationQuery(const char* text, const DkKernelLocation*, int32_t, DkKernelLocation* result) {
  const SymbolRecord* symbol = K().Program().Symbol(K().Program().FindSymbol(text ? text : "", kSymbolAny));
  if (!symbol || !result) return -1;
  *result = symbol->location;
  return 0;
}

// Every instruction is told as kind 0, leading on to the next one.
int16_t KernelBodies::AnalyseInstruction(int32_t context, const DkKernelLocation* at, DkInstructionRecord* record) {
  std::string text;
  uint32_t length = 0;
  if (!K().IsContext(context) || !at || !record || !DisassembleOne(*at, text, length)) return -1;
  record->kind = 0;
  record->first = *at;
  record->first.address += length;
  record->second = {0, 0, 0};
  return 0;
}

void KernelBodies::LocationPair(const DkKernelLocation* at, DkKernelLocation* first, DkKernelLocation* second) {
  if (!at) return;
  if (first) *first = *at;
  if (second) *second = *at;
}

}  // namespace platform::kernel
