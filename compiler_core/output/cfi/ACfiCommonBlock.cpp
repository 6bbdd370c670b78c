// Common blocks: their factors, return address and common part.
#include "compiler_core/output/cfi/ACfiCommonBlock.h"

#include "compiler_core/util/FatalGeneralError.h"

// Collects a common block's alignment factors and return address and turns them, with the recorded
// rows, into one common part that is built on first request and then reused. A factor is fixed
// once it is set or read, so no two readers can see different values. Common() reads both factors,
// which fixes them, and it needs the return address to be set by then. An extension block builds
// on the common part of its base and has no settings of its own.
ACfiCommonBlock::ACfiCommonBlock(std::string name, ACfiNamesBlock& names, const ElfResourceNames* predefined)
    : ACfiBlock(std::move(name), names.Names()), ruleMap_(names.TableResources()), names_(names), predefined_(predefined) {}

std::int32_t ACfiCommonBlock::DataAlignment() {
  dataAlignFixed_ = true;
  return dataAlign_;
}

std::uint32_t ACfiCommonBlock::CodeAlignment() {
  codeAlignFixed_ = true;
  return codeAlign_;
}

bool ACfiCommonBlock::SetCodeAlignment(std::uint32_t value) {
  if (codeAlignFixed_) return false;
  codeAlign_ = value;
  codeAlignFixed_ = true;
  return true;
}

bool ACfiCommonBlock::SetDataAlignment(std::int32_t value) {
  if (dataAlignFixed_) return false;
  dataAlign_ = value;
  dataAlignFixed_ = true;
  return true;
}

// An unknown name leaves returnAddress_ null, so the call fails but a later one can still succeed.
// After a success every further call is refused.
bool ACfiCommonBlock::SetReturnAddress(const std::string& name, std::int32_t segment) {
  if (returnAddress_) return false;
  returnAddress_ = names_.TableResource(name);
  returnAddressSegment_ = segment;
  return returnAddress_ != nullptr;
}

std::optional<std::string> ACfiCommonBlock::Validate() const {
  if (!returnAddress_) return "Return address resource not set";
  return std::nullopt;
}

OgCallFrameInfo::CommonRef ACfiCommonBlock::Common() {
  if (common_) return common_;
  // Data blocks are refused over a block without a return address.
  if (!returnAddress_) FatalGeneralError("ACfiCommonBlock::Common: no return address");
  // Going through the accessors instead of the fields fixes both factors, so no later directive
  // can disagree with the part built here.
  const std::uint32_t codeAlign = CodeAlignment();
  const std::int32_t dataAlign = DataAlignment();
  common_ = OgCallFrameInfo::Common::CreateBase(names_.Names(), predefined_, codeAlign, dataAlign,
                                                returnAddress_->handle, returnAddressSegment_, RecordedRows(),
                                                predefined_ && noAbi_);
  return common_;
}

ACfiCommonExtensionBlock::ACfiCommonExtensionBlock(std::string name, ACfiNamesExtensionBlock& names,
                                                   ACfiCommonBlock& base)
    : ACfiCommonBlock(std::move(name), names, nullptr), base_(base) {
  ruleMap_.TakeKinds(base.RuleMap());
}

// Asking the base for its common part may build it here, which also fixes the base's factors.
OgCallFrameInfo::CommonRef ACfiCommonExtensionBlock::Common() {
  if (!common_) common_ = OgCallFrameInfo::Common::CreateExtended(base_.Common(), NamesBlock().Names(), RecordedRows());
  return common_;
}

bool ACfiCommonExtensionBlock::SetCodeAlignment(std::uint32_t) { FatalGeneralError("Shouldn't call this"); }
bool ACfiCommonExtensionBlock::SetDataAlignment(std::int32_t) { FatalGeneralError("Shouldn't call this"); }
bool ACfiCommonExtensionBlock::SetReturnAddress(const std::string&, std::int32_t) {
  FatalGeneralError("Shouldn't call this");
}
