// Building, naming and comparing call-frame names tables.
#include "compiler_core/output/cfi/names/OgCfiNames.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

std::uint32_t nextSerial = 0;

bool FramesEqual(const OgCfiFrameEntry& a, const OgCfiFrameEntry& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case OgCfiFrameEntry::kStack:
      return a.baseResource.Index() == b.baseResource.Index() && a.segmentType == b.segmentType;
    case OgCfiFrameEntry::kStaticOverlay:
      return a.segmentName == b.segmentName;
    case OgCfiFrameEntry::kBaseAddress:
      return true;
    default:
      return false;
  }
}

bool FrameLess(const OgCfiFrameEntry& a, const OgCfiFrameEntry& b) {
  if (a.kind != b.kind) return a.kind < b.kind;
  if (a.kind == OgCfiFrameEntry::kStack) {
    if (a.baseResource.Index() != b.baseResource.Index()) return a.baseResource.Index() < b.baseResource.Index();
    return a.segmentType < b.segmentType;
  }
  if (a.kind == OgCfiFrameEntry::kStaticOverlay) return a.segmentName < b.segmentName;
  return false;
}

bool ResourcesEqual(const OgCfiResourceEntry& a, const OgCfiResourceEntry& b) {
  return a.bitSize == b.bitSize && a.cellOffset == b.cellOffset && a.name == b.name && a.cellFrame == b.cellFrame;
}

bool ResourceLess(const OgCfiResourceEntry& a, const OgCfiResourceEntry& b) {
  if (a.bitSize != b.bitSize) return a.bitSize < b.bitSize;
  if (a.cellOffset != b.cellOffset) return a.cellOffset < b.cellOffset;
  if (a.name != b.name) return a.name < b.name;
  return a.cellFrame < b.cellFrame;
}

template <typename Sequence, typename Equal>
bool SequencesEqual(const Sequence& a, const Sequence& b, Equal equal) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), equal);
}

}  // namespace

// ---- frame and resource handles

std::uint32_t OgCfiFrameRef::Index() const { return entry_->index; }
bool OgCfiFrameRef::IsStackFrame() const { return entry_->kind == OgCfiFrameEntry::kStack; }
bool OgCfiFrameRef::IsStaticOverlayFrame() const { return entry_->kind == OgCfiFrameEntry::kStaticOverlay; }
bool OgCfiFrameRef::IsBaseAddress() const { return entry_->kind == OgCfiFrameEntry::kBaseAddress; }
OgCfiResourceRef OgCfiFrameRef::BaseResource() const { return entry_->baseResource; }
std::int32_t OgCfiFrameRef::SegmentType() const { return entry_->segmentType; }
const std::string& OgCfiFrameRef::SegmentName() const { return entry_->segmentName; }
std::string OgCfiFrameRef::Name() const { return entry_->owner->FrameName(*entry_); }
OgCfiNamesRef OgCfiFrameRef::Owner() const { return OgCfiNamesRef(entry_->owner); }

bool OgCfiFrameRef::operator==(const OgCfiFrameRef& other) const {
  return entry_ == other.entry_ || (entry_ && other.entry_ && FramesEqual(*entry_, *other.entry_));
}

bool OgCfiFrameRef::operator<(const OgCfiFrameRef& other) const {
  if (entry_ && other.entry_) return FrameLess(*entry_, *other.entry_);
  return std::less<const OgCfiFrameEntry*>()(entry_, other.entry_);
}

std::uint32_t OgCfiResourceRef::Index() const { return entry_->index; }
std::uint8_t OgCfiResourceRef::BitSize() const { return entry_->bitSize; }
bool OgCfiResourceRef::IsVirtual() const { return (entry_->flags & OgCfiResourceEntry::kVirtual) != 0; }
bool OgCfiResourceRef::IsFrameCell() const { return entry_->name.empty(); }
OgCfiFrameRef OgCfiResourceRef::CellFrame() const { return entry_->cellFrame; }
std::int32_t OgCfiResourceRef::CellOffset() const { return entry_->cellOffset; }
const std::string& OgCfiResourceRef::StoredName() const { return entry_->name; }
std::string OgCfiResourceRef::Name() const { return entry_->owner->ResourceName(*entry_); }
OgCfiNamesRef OgCfiResourceRef::Owner() const { return OgCfiNamesRef(entry_->owner); }

std::size_t OgCfiResourceRef::PartCount() const {
  const auto* parts = entry_->owner->PartsOf(entry_->index);
  return parts ? parts->size() : 0;
}

OgCfiResourceRef OgCfiResourceRef::Part(std::size_t position) const {
  return entry_->owner->Resource(entry_->owner->PartsOf(entry_->index)->at(position));
}

bool OgCfiResourceRef::operator==(const OgCfiResourceRef& other) const {
  return entry_ == other.entry_ || (entry_ && other.entry_ && ResourcesEqual(*entry_, *other.entry_));
}

bool OgCfiResourceRef::operator<(const OgCfiResourceRef& other) const {
  if (entry_ && other.entry_) return ResourceLess(*entry_, *other.entry_);
  return std::less<const OgCfiResourceEntry*>()(entry_, other.entry_);
}

// ---- counted table handle

OgCfiNamesRef::OgCfiNamesRef(OgCfiNames* table) : table_(table) {
  if (table_) ++table_->referenceCount_;
}

OgCfiNamesRef::OgCfiNamesRef(const OgCfiNamesRef& other) : OgCfiNamesRef(other.table_) {}

OgCfiNamesRef& OgCfiNamesRef::operator=(const OgCfiNamesRef& other) {
  OgCfiNamesRef kept(other);  // counts the new table before the old one may go
  Release();
  std::swap(table_, kept.table_);
  return *this;
}

void OgCfiNamesRef::Release() {
  OgCfiNames* table = std::exchange(table_, nullptr);
  if (table && --table->referenceCount_ == 0) delete table;
}

OgCfiResourceRef OgCfiNamesRef::AddResource(const std::string& name, std::uint8_t bitSize) {
  OgCfiResourceEntry& entry = table_->AppendResource();
  entry.name = name;
  entry.bitSize = bitSize;
  return OgCfiResourceRef(&entry);
}

OgCfiResourceRef OgCfiNamesRef::AddVirtualResource(const std::string& name, std::uint8_t bitSize) {
  OgCfiResourceRef added = AddResource(name, bitSize);
  const_cast<OgCfiResourceEntry*>(added.Entry())->flags = OgCfiResourceEntry::kVirtual;
  return added;
}

OgCfiResourceRef OgCfiNamesRef::AddFrameCell(OgCfiFrameRef frame, std::int32_t offset, std::uint8_t bitSize) {
  OgCfiResourceEntry& entry = table_->AppendResource();
  entry.bitSize = bitSize;
  entry.cellFrame = frame;
  entry.cellOffset = offset;
  return OgCfiResourceRef(&entry);
}

OgCfiFrameRef OgCfiNamesRef::AddStackFrame(OgCfiResourceRef base, std::int32_t segmentType) {
  OgCfiFrameEntry& entry = table_->AppendFrame();
  entry.kind = OgCfiFrameEntry::kStack;
  entry.baseResource = base;
  entry.segmentType = segmentType;
  return OgCfiFrameRef(&entry);
}

OgCfiFrameRef OgCfiNamesRef::AddStaticOverlayFrame(const std::string& segmentName) {
  OgCfiFrameEntry& entry = table_->AppendFrame();
  entry.kind = OgCfiFrameEntry::kStaticOverlay;
  entry.segmentName = segmentName;
  return OgCfiFrameRef(&entry);
}

OgCfiFrameRef OgCfiNamesRef::AddBaseAddressFrame(std::int32_t segmentType) {
  OgCfiFrameEntry& entry = table_->AppendFrame();
  entry.kind = OgCfiFrameEntry::kBaseAddress;
  entry.segmentType = segmentType;
  return OgCfiFrameRef(&entry);
}

void OgCfiNamesRef::AddPart(OgCfiResourceRef whole, OgCfiResourceRef part) {
  table_->parts_[whole.Index()].push_back(part.Index());
}

std::uint32_t OgCfiNamesRef::ResourceCount() const { return table_->ResourceCount(); }
std::uint32_t OgCfiNamesRef::FrameCount() const { return table_->FrameCount(); }
OgCfiResourceRef OgCfiNamesRef::Resource(std::uint32_t index) const { return table_->Resource(index); }
OgCfiFrameRef OgCfiNamesRef::Frame(std::uint32_t index) const { return table_->Frame(index); }

bool OgCfiNamesRef::operator==(const OgCfiNamesRef& other) const { return OgCfiNames::Equal(table_, other.table_); }
bool OgCfiNamesRef::operator<(const OgCfiNamesRef& other) const { return OgCfiNames::Less(table_, other.table_); }
bool OgCfiNamesRef::SerialLess(const OgCfiNamesRef& other) const { return table_->serial_ < other.table_->serial_; }

// ---- the table

OgCfiNames::OgCfiNames(const OgCfiNamesRef& parent) : parent_(parent), serial_(nextSerial++) {
  if (parent_) {
    frameBase_ = parent_.FrameCount();
    resourceBase_ = parent_.ResourceCount();
  }
}

OgCfiNamesRef OgCfiNamesRef::Parent() const { return table_->parent_; }

OgCfiNamesRef OgCfiNames::CreateRoot() { return OgCfiNamesRef(new OgCfiNames(OgCfiNamesRef())); }
OgCfiNamesRef OgCfiNames::CreateExtension(const OgCfiNamesRef& parent) {
  return OgCfiNamesRef(new OgCfiNames(parent));
}

OgCfiResourceEntry& OgCfiNames::AppendResource() {
  OgCfiResourceEntry& entry = resources_.emplace_back();
  entry.index = ResourceCount() - 1;
  entry.owner = this;
  return entry;
}

OgCfiFrameEntry& OgCfiNames::AppendFrame() {
  OgCfiFrameEntry& entry = frames_.emplace_back();
  entry.index = FrameCount() - 1;
  entry.owner = this;
  return entry;
}

OgCfiResourceRef OgCfiNames::Resource(std::uint32_t index) const {
  if (index < resourceBase_) return parent_.Resource(index);
  return OgCfiResourceRef(&resources_[index - resourceBase_]);
}

OgCfiFrameRef OgCfiNames::Frame(std::uint32_t index) const {
  if (index < frameBase_) return parent_.Frame(index);
  return OgCfiFrameRef(&frames_[index - frameBase_]);
}

const std::vector<std::uint32_t>* OgCfiNames::PartsOf(std::uint32_t index) const {
  const auto found = parts_.find(index);
  return found == parts_.end() ? nullptr : &found->second;
}

std::string OgCfiNames::FrameName(const OgCfiFrameEntry& frame) const {
  if (FrameCount() == 1) return "CFA";
  switch (frame.kind) {
    case OgCfiFrameEntry::kStack:
      return "CFA_" + frame.baseResource.StoredName();
    case OgCfiFrameEntry::kStaticOverlay:
      return "CFA_" + frame.segmentName;
    default:
      return "CBA_" + std::to_string(frame.index);
  }
}

void OgCfiNames::ScanDuplicates() const {
  duplicateScanDone_ = true;
  duplicateNames_.assign(ResourceCount(), false);
  std::map<std::string, std::uint32_t> firstIndexOf;
  for (std::uint32_t index = 0; index < ResourceCount(); ++index) {
    const std::string& name = Resource(index).StoredName();
    if (name.empty()) continue;
    const auto [first, isNew] = firstIndexOf.emplace(name, index);
    if (!isNew) duplicateNames_[first->second] = duplicateNames_[index] = true;
  }
}

std::string OgCfiNames::ResourceName(const OgCfiResourceEntry& resource) const {
  if (!duplicateScanDone_) ScanDuplicates();
  if (resource.name.empty())
    return "FCC_" + resource.cellFrame.Name() + "_" + std::to_string(resource.cellOffset) + "_" +
           std::to_string(resource.bitSize);
  if (resource.index < duplicateNames_.size() && duplicateNames_[resource.index])
    return resource.name + ":" + std::to_string(resource.bitSize);
  return resource.name;
}

bool OgCfiNames::Equal(const OgCfiNames* a, const OgCfiNames* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  return SequencesEqual(a->frames_, b->frames_, FramesEqual) &&
         SequencesEqual(a->resources_, b->resources_, ResourcesEqual) && a->parts_ == b->parts_ &&
         Equal(a->parent_.Get(), b->parent_.Get());
}

bool OgCfiNames::Less(const OgCfiNames* a, const OgCfiNames* b) {
  if (!SequencesEqual(a->frames_, b->frames_, FramesEqual))
    return std::lexicographical_compare(a->frames_.begin(), a->frames_.end(), b->frames_.begin(), b->frames_.end(),
                                        FrameLess);
  if (!SequencesEqual(a->resources_, b->resources_, ResourcesEqual))
    return std::lexicographical_compare(a->resources_.begin(), a->resources_.end(), b->resources_.begin(),
                                        b->resources_.end(), ResourceLess);
  if (a->parts_ != b->parts_) return a->parts_ < b->parts_;
  const OgCfiNames* parentA = a->parent_.Get();
  const OgCfiNames* parentB = b->parent_.Get();
  if (parentA && parentB) return Less(parentA, parentB);
  return std::less<const OgCfiNames*>()(parentA, parentB);
}
