// Disassembly and code queries through the kernel: the text of the instructions
// at a place, what kind of instruction it is and where it leads, and places
// named by a text.
#pragma once

#include "driver/framework/DkLocation.h"
#include "platform/kernel/DkHostInterface.h"

#include <cstdint>
#include <string>

class KernelContext;

// Kinds 3, 4 and 5 belong together for the simulator, 6 stands alone.
struct DkInstructionInfo {
  int32_t kind = 0;
  DkLocation first;
  DkLocation second;
};

// The text (lines split by "\n") and the place after it are assigned whatever
// the kernel answers; the buffer holds 100 characters a line, 1024 for no count.
int32_t DkDisassemble(const DkLocation& location, const KernelContext& context, const DkDisassemblyOptions& options,
                      std::string& text, DkLocation& next);
int32_t DkDisassemble2(const DkLocation& location, int32_t value, const DkDisassemblyOptions& options,
                       std::string& text, DkLocation& next);
// info is left alone when the kernel fails.
int32_t DkAnalyseInstruction(const DkLocation& location, DkInstructionInfo& info, const KernelContext& context);
int32_t DkQueryTextLocation(const std::string& text, const DkLocation& location, const KernelContext& context,
                            DkLocation& result);
void DkGetLocationPair(const DkLocation& location, DkLocation& first, DkLocation& second);
