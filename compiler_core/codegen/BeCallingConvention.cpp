// The generic calling convention and the final ordering of an argument layout.
#include "compiler_core/codegen/BeCallingConvention.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>
#include <memory>

BeArgLayoutConcrete::BeArgLayoutConcrete(uint32_t stackUnit, std::vector<BeFunctionArgument*> arguments,
                                         bool hasHiddenResult, uint32_t word)
    : stackUnit_(stackUnit),
      hasHiddenResult_(hasHiddenResult),
      word_(word),
      arguments_(std::move(arguments)),
      pins_(arguments_.size(), kFree),
      order_(arguments_.size()) {
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
}

uint32_t BeArgLayoutConcrete::Pin(uint32_t argument, uint32_t position) {
  if (argument >= Count() || position >= Count())
    FatalGeneralErrorF("BeArgLayoutConcrete::Pin: argument %u at position %u of %u", argument, position, Count());
  pins_[argument] = argument == position ? kPinnedInPlace : kPinnedElsewhere;
  order_[position] = argument;
  return argument;
}

void BeArgLayoutConcrete::Finalize() {
  const uint32_t count = Count();
  uint32_t r = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (pins_[i] != kFree) continue;
    // A position is taken when a pin put another argument there or its own argument stays.
    while (r < count && (order_[r] != r || pins_[r] == kPinnedInPlace)) ++r;
    if (r == count) break;
    order_[r++] = i;
  }
  // Two pins on one position would drop an argument from the order.
  std::vector<bool> placed(count, false);
  for (uint32_t argument : order_) {
    if (placed[argument]) FatalGeneralError("BeArgLayoutConcrete::Finalize: two arguments pinned to one position");
    placed[argument] = true;
  }
  std::stable_partition(order_.begin(), order_.end(), [this](uint32_t argument) {
    int32_t reg = -1;
    return arguments_[argument]->InRegister(reg);
  });
}

PaType* BeCallingConvention::HiddenResultPointerType(PaType* returnType, uint64_t size) const {
  if (returnType->AsScalar() && size <= resultLimit_) return nullptr;
  return returnType->PointerTo();
}

PaType* BeCallingConvention::HiddenResultPointerTypeFor(PaType*, PaType* returnType, uint64_t size) const {
  return HiddenResultPointerType(returnType, size);
}

bool BeCallingConvention::HiddenResultArgumentLast(PaType*) const { return false; }

bool BeCallingConvention::HiddenResultFlag(PaType*, PaSymbol*) const { return true; }

void BeCallingConvention::LayoutArguments(PaType* functionType, BeArgumentLayout& layout, bool, uint32_t) {
  AssignArguments(functionType, layout);
}

void BeCallingConvention::AssignArguments(PaType*, BeArgumentLayout&) {}

uint32_t BeCallingConvention::OffsetInSlot(uint32_t size, uint32_t slotSize) const {
  return leftJustify_ ? 0 : slotSize - size;
}

PaType* BeCallingConvention::HiddenResultType(PaType* functionType, PaType* returnType) const {
  // A void result is no result: it would otherwise be given a pointer to void.
  if (!returnType || returnType->AsVoid()) return nullptr;
  return HiddenResultPointerTypeFor(functionType, returnType, returnType->Size());
}

void BeCallingConvention::SetStackSlotOf(BeFunctionArgument& argument) const {
  const uint64_t size = argument.Type()->Size();
  const uint64_t unit = stackUnit_ ? stackUnit_ : 1;
  const uint64_t slot = (size + unit - 1) / unit * unit;
  if (slot > UINT32_MAX) FatalGeneralErrorF("BeCallingConvention::SetStackSlotOf: argument of %llu bytes",
                                            static_cast<unsigned long long>(size));
  argument.SetStackSlot(uint32_t(slot), OffsetInSlot(uint32_t(size), uint32_t(slot)));
}

BeArgLayoutConcrete* BeCallingConvention::CreateArgumentLayout(PaType* functionType,
                                                               const std::vector<BeFunctionArgument*>& arguments,
                                                               bool hasHiddenResult, uint32_t word) {
  // Owned here until laid out: a convention that stops on the arguments must not leak it.
  auto layout = std::make_unique<BeArgLayoutConcrete>(stackUnit_, arguments, hasHiddenResult, word);
  for (BeFunctionArgument* argument : arguments) SetStackSlotOf(*argument);
  LayoutArguments(functionType, *layout, hasHiddenResult, word);
  layout->Finalize();
  return layout.release();
}
