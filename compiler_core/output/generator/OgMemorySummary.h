// What a module occupies, as the lines the console and the list files print: per memory kind
// (the memory summary) and per segment or section (the segment summary).
#pragma once

#include "compiler_core/output/setup/OgSetupAccessor.h"

#include <cstdint>
#include <string>
#include <vector>

class OgSegmentPartConcrete;

// Counts bytes and names memory by the segment type's assembler name.
const OgSetupAccessor::MemoryUsageCustomizer& OgDefaultMemoryUsage();

// Decimal with a blank before every group of three digits from the right: "1 200 000".
std::string OgNumberText(uint64_t value);

// A line of one blank, then one line per memory kind with allocated bytes (weak parts count
// apart as shared); "0 bytes of memory" when the module allocates nothing. With `inModule`
// every row names the module.
std::vector<std::string> OgMemoryLines(const std::vector<OgSegmentPartConcrete*>& parts, const std::string& module,
                                       bool inModule, const OgSetupAccessor::MemoryUsageCustomizer& customizer);
// A line of one blank, then one line per segment (section in ELF, "(abs)" for an absolute
// one) with allocated bytes, by name, the relocatable before the absolute of one name.
std::vector<std::string> OgSegmentLines(const std::vector<OgSegmentPartConcrete*>& parts, const std::string& module,
                                        bool inModule, bool elf,
                                        const OgSetupAccessor::MemoryUsageCustomizer& customizer);
