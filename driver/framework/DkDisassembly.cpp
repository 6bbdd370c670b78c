// The kernel's disassembly and instruction classification.
#include "driver/framework/DkDisassembly.h"

#include "driver/framework/DkKernelCall.h"
#include "driver/framework/KernelContext.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kCharactersPerLine = 100;
constexpr std::size_t kBufferWithoutCount = 1024;

std::vector<char> DisassemblyBuffer(const DkDisassemblyOptions& options) {
  return std::vector<char>(options.lineCount ? options.lineCount * kCharactersPerLine : kBufferWithoutCount, '\0');
}

int32_t Finish(int16_t result, const std::vector<char>& buffer, const DkKernelLocation& nextRecord, std::string& text,
               DkLocation& next) {
  text.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
  next = DkLocation(nextRecord);
  return static_cast<uint16_t>(result);
}

}  // namespace

int32_t DkDisassemble(const DkLocation& location, const KernelContext& context, const DkDisassemblyOptions& options,
                      std::string& text, DkLocation& next) {
  DkKernelLocation at = location.ToRecord(), nextRecord{0, 0, 0};
  DkDisassemblyOptions copy = options;
  std::vector<char> buffer = DisassemblyBuffer(options);
  int16_t result = KernelCall<DK_KERNEL_Disassemble>(static_cast<const DkKernelLocation*>(&at), context.GetHandle(),
                                                     static_cast<const DkDisassemblyOptions*>(&copy), buffer.data(),
                                                     static_cast<int32_t>(buffer.size()), &nextRecord);
  return Finish(result, buffer, nextRecord, text, next);
}

int32_t DkDisassemble2(const DkLocation& location, int32_t value, const DkDisassemblyOptions& options,
                       std::string& text, DkLocation& next) {
  DkKernelLocation at = location.ToRecord(), nextRecord{0, 0, 0};
  DkDisassemblyOptions copy = options;
  std::vector<char> buffer = DisassemblyBuffer(options);
  int16_t result = KernelCall<DK_KERNEL_Disassemble2>(static_cast<const DkKernelLocation*>(&at), value,
                                                      static_cast<const DkDisassemblyOptions*>(&copy), buffer.data(),
                                                      static_cast<int32_t>(buffer.size()), &nextRecord);
  return Finish(result, buffer, nextRecord, text, next);
}

int32_t DkAnalyseInstruction(const DkLocation& location, DkInstructionInfo& info, const KernelContext& context) {
  DkKernelLocation at = location.ToRecord();
  DkInstructionRecord record{};
  int16_t result = KernelCall<DK_KERNEL_AnalyseInstruction>(context.GetHandle(),
                                                            static_cast<const DkKernelLocation*>(&at), &record);
  if (result != 0) return static_cast<uint16_t>(result);
  // The kernel's kinds 6 and 7 change places; unknown kinds count as 7.
  static const struct {
    int32_t kind;
    bool first, second;
  } kKinds[] = {{0, true, false}, {1, false, true}, {2, true, true}, {3, true, true},
                {4, true, true},  {5, true, false}, {7, false, false}, {6, false, false}};
  const auto& mapped = record.kind >= 0 && record.kind <= 7 ? kKinds[record.kind] : kKinds[6];
  info.kind = mapped.kind;
  if (mapped.first) info.first = DkLocation(record.first);
  if (mapped.second) info.second = DkLocation(record.second);
  return 0;
}

int32_t DkQueryTextLocation(const std::string& text, const DkLocation& location, const KernelContext& context,
                            DkLocation& result) {
  DkKernelLocation at = location.ToRecord(), answer{0, 0, 0};
  int16_t status = KernelCall<DK_KERNEL_TextLocationQuery>(text.c_str(), static_cast<const DkKernelLocation*>(&at),
                                                           context.GetHandle(), &answer);
  if (status == 0) result = DkLocation(answer);
  return static_cast<uint16_t>(status);
}

void DkGetLocationPair(const DkLocation& location, DkLocation& first, DkLocation& second) {
  DkKernelLocation at = location.ToRecord(), a{0, 0, 0}, b{0, 0, 0};
  KernelCall<DK_KERNEL_LocationPair>(static_cast<const DkKernelLocation*>(&at), &a, &b);
  first = DkLocation(a);
  second = DkLocation(b);
}
