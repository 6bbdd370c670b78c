// Call frame information blocks and their common parts: making, copying, comparing.
#include "compiler_core/output/cfi/OgCallFrameInfo.h"


OgCallFrameInfo::OgCallFrameInfo(CommonRef common, std::uint32_t codeSize, Function function)
    : OgCallFrameInfoData(common->Names()), block_(std::make_unique<Block>()) {
  block_->common = std::move(common);
  block_->codeSize = codeSize;
  block_->function = std::move(function);
}

OgCallFrameInfo::OgCallFrameInfo(const OgCallFrameInfo& other)
    : OgCallFrameInfoData(other), block_(other.block_ ? std::make_unique<Block>(*other.block_) : nullptr) {}

OgCallFrameInfo& OgCallFrameInfo::operator=(OgCallFrameInfo other) {
  OgCallFrameInfoData::operator=(static_cast<const OgCallFrameInfoData&>(other));
  std::swap(block_, other.block_);
  return *this;
}

OgCallFrameInfo::~OgCallFrameInfo() = default;

OgCallFrameInfo::Common::Common(OgCfiNamesRef names, const ElfResourceNames* targetResources,
                                const OgCallFrameInfoData& initial, BaseFields fields, CommonRef base)
    : names_(std::move(names)),
      targetResources_(targetResources),
      initial_(initial),
      fields_(fields),
      base_(std::move(base)) {}

OgCallFrameInfo::CommonRef OgCallFrameInfo::Common::CreateBase(const OgCfiNamesRef& names, std::uint32_t codeAlign,
                                                               std::int32_t dataAlign, OgCfiResourceRef returnAddress,
                                                               std::int32_t returnAddressType,
                                                               const OgCallFrameInfoData& initial) {
  return CreateBase(names, nullptr, codeAlign, dataAlign, returnAddress, returnAddressType, initial, false);
}

OgCallFrameInfo::CommonRef OgCallFrameInfo::Common::CreateBase(const OgCfiNamesRef& names,
                                                               const ElfResourceNames* targetResources,
                                                               std::uint32_t codeAlign, std::int32_t dataAlign,
                                                               OgCfiResourceRef returnAddress,
                                                               std::int32_t returnAddressType,
                                                               const OgCallFrameInfoData& initial, bool noAbi) {
  const BaseFields fields{codeAlign, dataAlign, returnAddress, returnAddressType, noAbi};
  return CommonRef(new Common(names, targetResources, initial, fields, nullptr));
}

OgCallFrameInfo::CommonRef OgCallFrameInfo::Common::CreateExtended(CommonRef base, const OgCfiNamesRef& names,
                                                                   const OgCallFrameInfoData& initial) {
  const ElfResourceNames* targetResources = base->targetResources_;
  return CommonRef(new Common(names, targetResources, initial, BaseFields{}, std::move(base)));
}

void OgCallFrameInfo::Common::RunInitialInstructions(OgCallFrameInfoRowBuilder& builder) const {
  if (base_) base_->RunInitialInstructions(builder);
  initial_.ReplayOneRow(builder);
}

bool operator==(const OgCallFrameInfo::Common& a, const OgCallFrameInfo::Common& b) {
  if (&a == &b) return true;
  if (a.IsExtended() != b.IsExtended()) return false;
  if (a.IsExtended()) {
    if (!(*a.base_ == *b.base_)) return false;
  } else {
    const auto& x = a.fields_;
    const auto& y = b.fields_;
    if (x.codeAlign != y.codeAlign || x.dataAlign != y.dataAlign || !(x.returnAddress == y.returnAddress) ||
        x.returnAddressType != y.returnAddressType || x.noAbi != y.noAbi)
      return false;
  }
  return a.names_ == b.names_ && OgCallFrameInfoData::RecordsEqual(a.initial_, b.initial_);
}

// Each key is compared with b first, so larger factors order first among base parts.
bool operator<(const OgCallFrameInfo::Common& a, const OgCallFrameInfo::Common& b) {
  if (&a == &b) return false;
  if (a.IsExtended() != b.IsExtended()) return a.IsExtended();
  if (a.IsExtended()) {
    if (!(*a.base_ == *b.base_)) return *b.base_ < *a.base_;
  } else {
    const auto& x = a.fields_;
    const auto& y = b.fields_;
    if (x.codeAlign != y.codeAlign) return y.codeAlign < x.codeAlign;
    if (x.dataAlign != y.dataAlign) return y.dataAlign < x.dataAlign;
    if (!(x.returnAddress == y.returnAddress)) return y.returnAddress < x.returnAddress;
    if (x.returnAddressType != y.returnAddressType) return y.returnAddressType < x.returnAddressType;
    if (x.noAbi != y.noAbi) return y.noAbi < x.noAbi;
  }
  if (!(a.names_ == b.names_)) return b.names_ < a.names_;
  return OgCallFrameInfoData::RecordLess(b.initial_, a.initial_);
}
