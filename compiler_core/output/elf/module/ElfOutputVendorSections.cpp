// The vendor sections the linker reads besides code and data: attribute bits of symbols
// (.zrn.symattr), the separately aligned parts of shared sections (.zrn.fraginfo) and the
// stack usage of functions and their calls (.zrn.stackusage). They name symbols only through
// link-only relocations at the current end of their data.
#include "compiler_core/output/elf/module/ElfOutputImpl.h"

#include <algorithm>
#include <tuple>

#include "compiler_core/util/FatalGeneralError.h"

namespace {

bool LabelPairLess(const std::pair<uint32_t, KbLabel>& a, const std::pair<uint32_t, KbLabel>& b) {
  return std::tie(a.first, a.second) < std::tie(b.first, b.second);
}

// The first byte of a call entry's callee part.
constexpr uint8_t kCalleeSymbol = 2;
constexpr uint8_t kCalleeUnknown = 3;
constexpr uint8_t kCalleeIndexed = 4;
constexpr uint8_t kCalleeFlagged = 5;

}  // namespace

bool ElfOutput::Impl::CallRecordLess::operator()(const CallRecord& a, const CallRecord& b) const {
  if (a.callee != b.callee) return a.callee < b.callee;
  if (a.index != b.index) return static_cast<uint32_t>(a.index) < static_cast<uint32_t>(b.index);
  return std::lexicographical_compare(a.list1.begin(), a.list1.end(), b.list1.begin(), b.list1.end(), LabelPairLess);
}

void ElfOutput::Impl::LinkOnlyReference(Section section, Symbol* symbol) {
  section.AddRelocHere(settings.linkOnlyRelocationType, symbol, 0);
}

void ElfOutput::Impl::WriteSymbolAttributes(Symbol* symbol, uint64_t attributes) {
  if (attributes == 0) return;
  if (!symbolAttributes) {
    symbolAttributes = object.AddSection(".zrn.symattr", ElfObject::kShtProgbits, false, 0, 0);
    symbolAttributes.Data().PutByte(1);
  }
  LinkOnlyReference(symbolAttributes, symbol);
  symbolAttributes.Data().PutULeb128(attributes);
}

void ElfOutput::Impl::WriteFragmentInfo() {
  for (const std::vector<Fragment>& fragments : fragmentLists) {
    if (fragments.size() < 2) continue;
    if (!fragmentInfo) {
      fragmentInfo = object.AddSection(".zrn.fraginfo", ElfObject::kShtProgbits, false, 0, 0);
      fragmentInfo.Data().PutByte(0);
      fragmentInfo.Data().PutByte(1);
    }
    for (const Fragment& fragment : fragments) {
      LinkOnlyReference(fragmentInfo, RelocatableSymbol(KbLabel(KbLabel::kLocal, fragment.segment, 0), false, false));
      fragmentInfo.Data().PutULeb128(fragment.alignment);
    }
  }
}

void ElfOutput::Impl::WriteCallEntry(const CallRecord& call, const CallUsage& usage) {
  ElfSectionBytes& out = stackUsageSection.Data();
  out.PutULeb128(usage.max1);
  if (extendedStackUsage) out.PutULeb128(usage.max2);
  if (!call.callee.IsEmpty()) {
    out.PutByte(kCalleeSymbol);
    LinkOnlyReference(stackUsageSection, FindSymbol(call.callee));
  } else if (call.flag) {
    out.PutByte(kCalleeFlagged);
  } else if (call.index != -1) {
    out.PutByte(kCalleeIndexed);
    out.PutULeb128(static_cast<uint32_t>(call.index));
  } else {
    out.PutByte(kCalleeUnknown);
  }
  out.PutULeb128(call.list1.size() + call.list2.size());
  for (const auto& [value, label] : call.list1) {
    out.PutULeb128(value);
    LinkOnlyReference(stackUsageSection, FindSymbol(label));
    out.PutULeb128(0);
  }
  for (const auto& [first, second] : call.list2) {
    out.PutULeb128(first);
    out.PutULeb128(second);
  }
}

void ElfOutput::Impl::WriteFunctionUsage(const KbLabel& function, const FunctionUsage& usage, Symbol* partStart) {
  Symbol* symbol = nullptr;
  if (function.Kind() == KbLabel::kLocal) symbol = SymbolAt(function.Number(), function.Offset(), false);
  if (function.Kind() == KbLabel::kExternal) symbol = ExternalSymbol(function.Number());
  if (!symbol) FatalGeneralError("ElfOutput: Stack usage label missing!");

  ElfSectionBytes& out = stackUsageSection.Data();
  LinkOnlyReference(stackUsageSection, partStart);
  out.PutByte(usage.text ? 4 : 3);
  LinkOnlyReference(stackUsageSection, symbol);
  out.PutByte(extendedStackUsage ? 2 : 1);
  if (usage.text) out.PutCString(*usage.text);
  const bool ownUsage = usage.calls.empty() || usage.value1 != 0 || usage.value2 != 0;
  out.PutULeb128(usage.calls.size() + (ownUsage ? 1 : 0));
  if (ownUsage) {
    out.PutULeb128(usage.value1);
    if (extendedStackUsage) out.PutULeb128(usage.value2);
    out.PutByte(1);
  }
  for (const auto& [call, callUsage] : usage.calls) WriteCallEntry(call, callUsage);
}

void ElfOutput::Impl::WriteStackUsage() {
  if (!settings.stackUsage) return;
  // Made by the first pass, so that the section exists, maybe empty, whenever it is asked for.
  if (!stackUsageSection)
    stackUsageSection = object.AddSection(".zrn.stackusage", ElfObject::kShtProgbits, false, 0, 0);
  if (!stackUsage.empty()) {
    if (!active) FatalGeneralError("ElfOutput: Stack usage outside a segment part");
    Symbol* partStart = RelocatableSymbol(KbLabel(KbLabel::kLocal, active->segment, 0), true, false);
    for (const auto& [function, usage] : stackUsage) WriteFunctionUsage(function, usage, partStart);
  }
  stackUsage.clear();
  extendedStackUsage = false;
}

void ElfOutput::SetFunctionStackUsage(const KbLabel& function, uint32_t value1, uint32_t value2) {
  Impl::FunctionUsage& usage = impl_->StackUsageOf(function);
  usage.value1 = std::max(usage.value1, value1);
  usage.value2 = std::max(usage.value2, value2);
}

void ElfOutput::AddCallStackUsage(const KbLabel& function, const CallRecord& call, uint32_t value1, uint32_t value2) {
  Impl::CallUsage& usage = impl_->StackUsageOf(function).calls[call];
  usage.max1 = std::max(usage.max1, value1);
  if (value2 > usage.max2) {
    usage.max2 = value2;
    impl_->extendedStackUsage = true;
  }
}

void ElfOutput::SetStackUsageText(const KbLabel& function, const char* text) {
  std::optional<std::string>& kept = impl_->StackUsageOf(function).text;
  if (text) kept = text;
  else kept.reset();
}
