// KOBIN call frame information records. Instruction streams inside them are written high
// byte first, with vendor instructions and CFA offsets divided by the data alignment factor,
// which the augmentation "ZRN 2" announces.
#include "compiler_core/output/cfi/OgKobinCfiWriter.h"

#include <set>

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/encoding/KbToSymbolIndex.h"
#include "compiler_core/output/cfi/OgKobinCfiInstructions.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"

namespace {

constexpr std::uint32_t kNamesFormatVersion = 1;
constexpr std::uint32_t kCommonVersion = 1;
constexpr const char* kAugmentation = "ZRN 2";
enum DefaultRule : std::uint32_t { kUnmentionedUndefined = 0, kUnmentionedSameValue = 2 };
enum DataKind : std::uint32_t { kPicker = 2, kConditional = 3 };

// The most frequent size among the own resources; the smallest among equally frequent ones.
std::uint32_t DefaultSize(const OgCfiNamesRef& names, std::uint32_t first) {
  std::map<std::uint32_t, std::uint32_t> counts;
  for (std::uint32_t i = first; i < names.ResourceCount(); ++i) ++counts[names.Resource(i).BitSize()];
  std::uint32_t size = 0, count = 0;
  for (const auto& [bits, n] : counts) {
    if (n > count) {
      size = bits;
      count = n;
    }
  }
  return size;
}

void WriteFrame(OgCfiFrameRef frame, ByteVector& out) {
  if (frame.IsStackFrame()) {
    OgKobinPutULeb128(0, out);
    OgKobinPutULeb128(frame.BaseResource().Index(), out);
    OgKobinPutMappedByte(static_cast<std::uint32_t>(frame.SegmentType()), out);
  } else if (frame.IsStaticOverlayFrame()) {
    OgKobinPutULeb128(1, out);
    OgKobinPutString8(frame.SegmentName(), out);
  } else if (frame.IsBaseAddress()) {
    OgKobinPutULeb128(2, out);
    OgKobinPutMappedByte(static_cast<std::uint32_t>(frame.SegmentType()), out);
  } else {
    FatalGeneralErrorF("OgKobinCfiWriter::Write - unknown frame kind: %s", frame.Name().c_str());
  }
}

// The resources that are parts of some resource of the table.
std::set<std::uint32_t> PartIndices(const OgCfiNamesRef& names) {
  std::set<std::uint32_t> parts;
  for (std::uint32_t i = 0; i < names.ResourceCount(); ++i) {
    const OgCfiResourceRef whole = names.Resource(i);
    for (std::size_t k = 0; k < whole.PartCount(); ++k) parts.insert(whole.Part(k).Index());
  }
  return parts;
}

// The resources a common introduces: all of a base's, an extension's beyond its base's table.
std::uint32_t FirstIntroduced(const OgCallFrameInfo::Common& common) {
  return common.BaseCommon() ? common.BaseCommon()->Names().ResourceCount() : 0;
}

// Same value when more introduced resources keep their value than lose it.
std::uint32_t DefaultRuleOf(const OgCallFrameInfo::Common& common) {
  const OgCfiNamesRef& names = common.Names();
  const std::set<std::uint32_t> parts = PartIndices(names);
  OgCfiRowData row(names);
  common.RunInitialInstructions(row);
  int sameValue = 0, undefined = 0;
  for (std::uint32_t j = FirstIntroduced(common); j < names.ResourceCount(); ++j) {
    if (parts.count(j)) continue;
    if (row.ResourceRule(j).kind == OgCfiResourceRule::kSameValue) ++sameValue;
    if (row.ResourceRule(j).kind == OgCfiResourceRule::kUndefined) ++undefined;
  }
  return sameValue > undefined ? kUnmentionedSameValue : kUnmentionedUndefined;
}

// The common's initial rules as the difference from what its record already implies: the
// base's rules, and the default rule for everything the common introduces.
void WriteInitialInstructions(const OgCallFrameInfo::Common& common, std::uint32_t defaultRule, ByteVector& out) {
  const OgCfiNamesRef& names = common.Names();
  OgCfiRowData target(names);
  common.RunInitialInstructions(target);
  OgCfiRowData baseline(names);
  if (common.BaseCommon()) common.BaseCommon()->RunInitialInstructions(baseline);
  const std::set<std::uint32_t> parts = PartIndices(names);
  for (std::uint32_t j = FirstIntroduced(common); j < names.ResourceCount(); ++j) {
    if (parts.count(j)) continue;
    if (defaultRule == kUnmentionedSameValue) {
      baseline.SameValue(names.Resource(j));
    } else {
      baseline.Undefined(names.Resource(j));
    }
  }
  const OgCfiRowData empty(names);
  ElfSectionBytes instructions(false);
  OgKobinCfiInstructions::WriteDifference({instructions, common.DataAlign(), nullptr, OgCfiWriteSettings::kKobinMode,
                                           common.ReturnAddress().Index(), -1},
                                          target.Row(), baseline.Row(), empty.Row());
  out.AppendVector(instructions.Bytes());
}

std::uint32_t FunctionField(const OgCallFrameInfo& info, const KbToSymbolIndex& symbols) {
  if (info.FunctionSymbol()) return symbols.SymbolIndex(info.FunctionSymbol()) + 1;
  if (!info.FunctionName().empty()) return symbols.SymbolIndex(info.FunctionName()) + 1;
  return 0;
}

}  // namespace

void OgKobinCfiWriter::AppendRecord(const ByteVector& body, ByteVector& out) {
  OgKobinPutU8(kRecordTag, out);
  OgKobinPutULeb128(body.Size(), out);
  out.AppendVector(body);
}

void OgKobinCfiWriter::Write(const OgCfiNamesRef& names, ByteVector& out) {
  const OgCfiNamesRef parent = names.Parent();
  const std::uint32_t firstFrame = parent ? parent.FrameCount() : 0;
  const std::uint32_t firstResource = parent ? parent.ResourceCount() : 0;
  const std::uint32_t defaultSize = DefaultSize(names, firstResource);
  OgKobinPutULeb128(defaultSize, out);
  OgKobinPutULeb128(names.FrameCount() - firstFrame, out);
  for (std::uint32_t i = firstFrame; i < names.FrameCount(); ++i) WriteFrame(names.Frame(i), out);

  const std::uint32_t count = names.ResourceCount() - firstResource;
  OgKobinPutULeb128(count, out);
  std::vector<std::uint32_t> hasDefaultSize((count + 31) / 32);
  for (std::uint32_t k = 0; k < count; ++k)
    if (names.Resource(firstResource + k).BitSize() == defaultSize) hasDefaultSize[k / 32] |= 1u << (k % 32);
  OgKobinPutBits(count, hasDefaultSize.data(), out);
  const auto putSizeUnlessDefault = [&](OgCfiResourceRef resource) {
    if (resource.BitSize() != defaultSize) OgKobinPutULeb128(resource.BitSize(), out);
  };

  if (parent) {
    for (std::uint32_t k = 0; k < count; ++k) {
      const OgCfiResourceRef cell = names.Resource(firstResource + k);
      if (!cell.IsFrameCell())
        FatalGeneralErrorF("OgKobinCfiWriter::Write - not a frame cell: %s", cell.Name().c_str());
      OgKobinPutULeb128(cell.CellFrame().Index(), out);
      OgKobinPutSLeb128(cell.CellOffset(), out);
      putSizeUnlessDefault(cell);
    }
    return;
  }
  std::vector<std::uint32_t> virtuals;
  for (std::uint32_t k = 0; k < count; ++k)
    if (names.Resource(k).IsVirtual()) virtuals.push_back(k);
  OgKobinPutULeb128(virtuals.size(), out);
  for (std::uint32_t index : virtuals) OgKobinPutULeb128(index, out);
  for (std::uint32_t k = 0; k < count; ++k) {
    const OgCfiResourceRef resource = names.Resource(k);
    OgKobinPutString8(resource.StoredName(), out);
    putSizeUnlessDefault(resource);
  }
  for (std::uint32_t l = 0; l < count; ++l) {
    const OgCfiResourceRef whole = names.Resource(l);
    if (whole.PartCount() == 0) continue;
    OgKobinPutULeb128(whole.PartCount(), out);
    OgKobinPutULeb128(l, out);
    for (std::size_t k = 0; k < whole.PartCount(); ++k) OgKobinPutULeb128(whole.Part(k).Index(), out);
  }
  OgKobinPutULeb128(0, out);
}

std::uint32_t OgKobinCfiWriter::NamesId(const OgCfiNamesRef& names, ByteVector& out) {
  if (const auto found = names_.find(names); found != names_.end()) return found->second;
  const OgCfiNamesRef parent = names.Parent();
  const std::uint32_t base = parent ? NamesId(parent, out) + 1 : 0;
  const auto id = static_cast<std::uint32_t>(names_.size());
  names_.emplace(names, id);
  ByteVector body;
  OgKobinPutU8(kNames, body);
  OgKobinPutULeb128(id, body);
  OgKobinPutULeb128(kNamesFormatVersion, body);
  OgKobinPutULeb128(base, body);
  Write(names, body);
  AppendRecord(body, out);
  return id;
}

std::uint32_t OgKobinCfiWriter::CommonId(const OgCallFrameInfo::CommonRef& common, ByteVector& out) {
  if (const auto found = commons_.find(common); found != commons_.end()) return found->second;
  const std::uint32_t namesId = NamesId(common->Names(), out);
  const std::uint32_t baseId = common->BaseCommon() ? CommonId(common->BaseCommon(), out) : 0;
  const auto id = static_cast<std::uint32_t>(commons_.size());
  commons_.emplace(common, id);
  ByteVector body;
  WriteCommonBody(*common, id, namesId, baseId, false, body);
  AppendRecord(body, out);
  return id;
}

void OgKobinCfiWriter::WriteCommonBody(const OgCallFrameInfo::Common& common, std::uint32_t id, std::uint32_t namesId,
                                       std::uint32_t baseId, bool elfForm, ByteVector& out) {
  const std::uint32_t defaultRule = DefaultRuleOf(common);
  if (common.BaseCommon()) {
    if (!elfForm) {
      OgKobinPutU8(kExtendedCommon, out);
      OgKobinPutULeb128(id, out);
      OgKobinPutULeb128(baseId, out);
    }
    OgKobinPutULeb128(defaultRule, out);
  } else {
    if (!elfForm) {
      OgKobinPutU8(kBaseCommon, out);
      OgKobinPutULeb128(id, out);
      OgKobinPutU8(kCommonVersion, out);
      OgKobinPutString8(kAugmentation, out);
    }
    OgKobinPutULeb128(common.CodeAlign(), out);
    OgKobinPutSLeb128(common.DataAlign(), out);
    OgKobinPutULeb128(common.ReturnAddress().Index(), out);
    OgKobinPutMappedByte(static_cast<std::uint32_t>(common.ReturnAddressType()), out);
    OgKobinPutULeb128(defaultRule, out);
  }
  if (!elfForm) OgKobinPutULeb128(namesId, out);
  WriteInitialInstructions(common, defaultRule, out);
}

void OgKobinCfiWriter::WriteData(const OgCallFrameInfo& info, const KbToSymbolIndex& symbols, ByteVector& out) {
  WriteDataRecord(info, CommonId(info.GetCommon(), out), {}, symbols, out);
}

void OgKobinCfiWriter::WriteDataRecord(const OgCallFrameInfo& info, std::uint32_t commonId,
                                       const std::vector<OgCallFrameInfo::Condition>& conditions,
                                       const KbToSymbolIndex& symbols, ByteVector& out) {
  const bool withKind = info.IsPicker() || info.HasConditions();
  ByteVector body;
  OgKobinPutU8(withKind ? kDataWithKind : kData, body);
  OgKobinPutULeb128(commonId, body);
  OgKobinPutULeb128(info.CodeSize(), body);
  OgKobinPutULeb128(FunctionField(info, symbols), body);
  if (withKind) {
    OgKobinPutULeb128(info.IsPicker() ? kPicker : kConditional, body);
    if (!info.IsPicker()) {
      std::vector<OgCallFrameInfo::Condition> own;
      for (std::size_t i = 0; i < info.ConditionCount(); ++i) own.push_back(info.GetCondition(i));
      const auto& written = conditions.empty() ? own : conditions;
      OgKobinPutULeb128(written.size(), body);
      // The reference kind in a byte of its own, then the rest of the word and the offset.
      for (const auto& [reference, offset] : written) {
        OgKobinPutU8(reference & 0xF, body);
        OgKobinPutULeb128(reference >> 4, body);
        OgKobinPutULeb128(offset, body);
      }
    }
  }
  ElfSectionBytes instructions(false);
  OgKobinCfiInstructions::WriteDataInstructions(info, nullptr, OgCfiWriteSettings::kKobinMode, instructions);
  body.AppendVector(instructions.Bytes());
  AppendRecord(body, out);
}
