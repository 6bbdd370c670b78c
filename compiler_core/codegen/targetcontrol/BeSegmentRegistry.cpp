// Segment names and their first use.
#include "compiler_core/codegen/targetcontrol/BeSegmentRegistry.h"

#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsMessageArgs.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

BeSegmentRegistry& BeSegmentRegistry::Instance() {
  static BeSegmentRegistry registry;
  return registry;
}

std::string BeSegmentRegistry::UseText(int32_t use, uint16_t attribute) {
  static const char* const kTexts[] = {
      "used for a function",
      "used for an initialized writable variable",
      "used for a no_init writable variable",
      "used for a zero-initialized writable variable",
      "used for persistent variables",
      "used for a constant",
      "used for writable variables",
      "used for constants",
  };
  std::string text = use >= 0 && use <= kConstants ? kTexts[use] : "";
  if (attribute != kNoMemory)
    if (const char* name = PaType::MemoryAttributeName(uint8_t(attribute)))
      text += std::string(" in ") + name + " memory";
  return text;
}

const SegmentRecord* BeSegmentRegistry::Register(const std::string& name, int32_t use, uint16_t attribute,
                                                 const DiSourceRange& range) {
  auto [entry, added] = uses_.try_emplace(name);
  Entry& first = entry->second;
  if (added) {
    first.use = use;
    first.attribute = attribute;
    first.range = range;
    if (use != kFunction)
      first.record =
          std::make_unique<SegmentRecord>(SegmentRecord{name, use == kConstant || use == kConstants, attribute});
    return first.record.get();
  }
  if (first.use == use && first.attribute == attribute) return first.record.get();
  MsMessageArgs args;
  args.AddString(name);
  args.AddPosition(first.range.Start());
  args.AddString("it is " + UseText(first.use, first.attribute) + ", here it is " + UseText(use, attribute));
  MsConsole& console = MsConsole::Instance();
  if (MsMessage* message = console.CreateMessage(MsConsole::kWarning, kBeSegmentConflict, range, args))
    console.SendMessage(message);
  return first.record.get();
}
