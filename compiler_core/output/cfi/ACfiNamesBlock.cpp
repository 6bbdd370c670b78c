// Declarations of names blocks, their lookups and the names tables built from them.
#include "compiler_core/output/cfi/ACfiNamesBlock.h"

#include <algorithm>
#include <cctype>

#include "compiler_core/util/FatalGeneralError.h"

// Keeps the declared frames and resources as records and turns them into a names table on demand.
// The Insert methods add records and refuse a name already taken, comparing without regard to
// letter case; the Find methods look them up. Names builds the table once, writes each entry's
// handle back into its record and returns the same table from then on, so a record without a
// handle is one the table does not hold. An extension block keeps its own records and falls back
// to its base for the rest, building the base's table before its own.
bool ACfiSameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

namespace {

template <typename Record>
Record* Named(const std::vector<std::unique_ptr<Record>>& records, const std::string& name) {
  // Searches in declaration order and returns the first match, or null.
  for (const auto& record : records)
    if (ACfiSameName(record->name, name)) return record.get();
  return nullptr;
}

// Each record has its own allocation, so these pointers stay good when the vector grows; the block
// remains the owner.
template <typename Record>
std::vector<Record*> Pointers(const std::vector<std::unique_ptr<Record>>& records) {
  std::vector<Record*> out;
  for (const auto& record : records) out.push_back(record.get());
  return out;
}

}  // namespace

ACfiNamesBlock::~ACfiNamesBlock() = default;

ACfiCfaRecord* ACfiNamesBlock::OwnCFA(const std::string& name) const { return Named(cfas_, name); }
ACfiResourceRecord* ACfiNamesBlock::OwnResource(const std::string& name) const { return Named(resources_, name); }

ACfiCfaRecord& ACfiNamesBlock::AddCfa(ACfiCfaRecord record) {
  cfas_.push_back(std::make_unique<ACfiCfaRecord>(std::move(record)));
  // The reference survives later additions, because growing the vector moves the owning pointers
  // and not the records.
  return *cfas_.back();
}

ACfiResourceRecord& ACfiNamesBlock::AddResource(ACfiResourceRecord record) {
  resources_.push_back(std::make_unique<ACfiResourceRecord>(std::move(record)));
  return *resources_.back();
}

ACfiCfaRecord* ACfiNamesBlock::FindCFA(const std::string& name) const { return OwnCFA(name); }
ACfiResourceRecord* ACfiNamesBlock::FindResource(const std::string& name) const { return OwnResource(name); }

// Null for static overlay and base address frames, and also for a stack frame whose base has not
// been declared.
ACfiResourceRecord* ACfiNamesBlock::CfaBaseResource(const ACfiCfaRecord& cfa) const {
  return cfa.kind == ACfiCfaRecord::kStackFrame ? OwnResource(cfa.baseResource) : nullptr;
}

// The base is kept as a name and not looked up here, so its resource may be declared after the
// frame. Close lists the bases that never were.
bool ACfiNamesBlock::InsertDynamicCFA(const std::string& name, const std::string& baseResource, std::int32_t segment) {
  if (OwnCFA(name)) return false;
  AddCfa({name, ACfiCfaRecord::kStackFrame, baseResource, {}, segment, {}});
  return true;
}

bool ACfiNamesBlock::InsertStaticCFA(const std::string& name, const std::string& segmentName,
                                     std::int32_t segmentValue) {
  if (OwnCFA(name)) return false;
  AddCfa({name, ACfiCfaRecord::kStaticOverlay, {}, segmentName, segmentValue, {}});
  return true;
}

bool ACfiNamesBlock::InsertBaseAddress(const std::string& name, std::int32_t segment) {
  if (OwnCFA(name)) return false;
  AddCfa({name, ACfiCfaRecord::kBaseAddress, {}, {}, segment, {}});
  return true;
}

// Cells belong to extension blocks, so reaching this version stops the run.
bool ACfiNamesBlock::InsertFrameCell(const std::string&, ACfiCfaRecord*, std::int32_t, std::int32_t) {
  FatalGeneralError("InsertFrameCell not callable");
}

bool ACfiNamesBlock::Insert(const std::string& name, std::int32_t bitSize, std::int32_t kind) {
  // Case does not make a name new: once "R1" is declared, "r1" is refused.
  if (OwnResource(name)) return false;
  ACfiResourceRecord record;
  record.kind = kind;
  record.bitSize = bitSize;
  record.name = name;
  AddResource(std::move(record));
  return true;
}

// Appends, so a second call for the same resource adds to its parts instead of replacing them.
void ACfiNamesBlock::InsertParts(ACfiResourceRecord& resource, const std::vector<ACfiResourceRecord*>& parts) {
  resource.parts.insert(resource.parts.end(), parts.begin(), parts.end());
}

std::vector<ACfiCfaRecord*> ACfiNamesBlock::Cfas() const { return Pointers(cfas_); }

ACfiCfaRecord* ACfiNamesBlock::TableCFA(const std::string& name) const {
  ACfiCfaRecord* cfa = FindCFA(name);
  // Names is what sets the handle, so before the table is built this answers null even for a
  // declared frame.
  return cfa && cfa->handle ? cfa : nullptr;
}

ACfiResourceRecord* ACfiNamesBlock::TableResource(const std::string& name) const {
  ACfiResourceRecord* resource = FindResource(name);
  return resource && resource->handle ? resource : nullptr;
}

std::vector<ACfiCfaRecord*> ACfiNamesBlock::TableCfas() const {
  // Cfas is virtual, so in an extension block this covers the base's frames as well as its own.
  std::vector<ACfiCfaRecord*> all = Cfas();
  std::erase_if(all, [](const ACfiCfaRecord* cfa) { return !cfa->handle; });
  return all;
}

std::vector<ACfiResourceRecord*> ACfiNamesBlock::TableResources() const {
  std::vector<ACfiResourceRecord*> all = Resources();
  std::erase_if(all, [](const ACfiResourceRecord* resource) { return !resource->handle; });
  return all;
}
std::vector<ACfiResourceRecord*> ACfiNamesBlock::Resources() const { return Pointers(resources_); }

// The heading is appended even when nothing is missing, so the text means something only when the
// answer is false. Missing bases A and B give "StackFrame(s) not declared as a resource: A, B";
// two frames over the same missing base name it twice.
bool ACfiNamesBlock::Close(std::string& message) const {
  message += "StackFrame(s) not declared as a resource: ";
  bool complete = true;
  for (const auto& cfa : cfas_) {
    if (cfa->kind != ACfiCfaRecord::kStackFrame || OwnResource(cfa->baseResource)) continue;
    message += (complete ? "" : ", ") + cfa->baseResource;
    complete = false;
  }
  return complete;
}

// The first call fixes the contents, and every later one returns the stored table. The order of
// the passes matters: resources first, because parts and stack frames are added by resource
// handle.
OgCfiNamesRef ACfiNamesBlock::Names() {
  if (table_) return table_;
  OgCfiNamesRef table = OgCfiNames::CreateRoot();
  for (const auto& resource : resources_)
    resource->handle = resource->kind == 1
                           ? table.AddVirtualResource(resource->name, static_cast<std::uint8_t>(resource->bitSize))
                           : table.AddResource(resource->name, static_cast<std::uint8_t>(resource->bitSize));
  // A separate pass, since a part may be declared after the resource that contains it and would
  // have no handle yet in the loop above.
  for (const auto& resource : resources_)
    for (const ACfiResourceRecord* part : resource->parts) table.AddPart(resource->handle, part->handle);
  for (const auto& cfa : cfas_) {
    switch (cfa->kind) {
      case ACfiCfaRecord::kStackFrame: {
        const ACfiResourceRecord* base = OwnResource(cfa->baseResource);
        // The common builder refuses a block over such a names block.
        if (!base) FatalGeneralError("ACfiNamesBlock::Names: stack frame over an undeclared resource");
        cfa->handle = table.AddStackFrame(base->handle, cfa->segment);
        break;
      }
      case ACfiCfaRecord::kStaticOverlay: cfa->handle = table.AddStaticOverlayFrame(cfa->segmentName); break;
      case ACfiCfaRecord::kBaseAddress: cfa->handle = table.AddBaseAddressFrame(cfa->segment); break;
    }
  }
  // Stored only once it is filled, since a set table_ makes later calls return at once.
  table_ = table;
  return table_;
}

OgCfiNamesRef ACfiNamesExtensionBlock::Names() {
  if (table_) return table_;
  // Asking the base for its table builds it if need be, and from then on new declarations in the
  // base no longer reach it.
  OgCfiNamesRef table = OgCfiNames::CreateExtension(base_.Names());
  // Base address frames are the only kind to add here, because the inserts for the other two kinds
  // stop the run in an extension block.
  for (const auto& cfa : OwnCfas()) cfa->handle = table.AddBaseAddressFrame(cfa->segment);
  // A cell of a frame its own table never got stays out of this one too.
  for (const auto& cell : OwnResources())
    if (cell->frame->handle)
      cell->handle = table.AddFrameCell(cell->frame->handle, cell->offset, static_cast<std::uint8_t>(cell->bitSize));
  table_ = table;
  return table_;
}

// Own records win over the base's. The base's lookup is virtual, so an extension over another
// extension searches the whole chain.
ACfiCfaRecord* ACfiNamesExtensionBlock::FindCFA(const std::string& name) const {
  ACfiCfaRecord* own = OwnCFA(name);
  return own ? own : base_.FindCFA(name);
}

ACfiResourceRecord* ACfiNamesExtensionBlock::FindResource(const std::string& name) const {
  ACfiResourceRecord* own = OwnResource(name);
  return own ? own : base_.FindResource(name);
}

// Stack frames and static overlay frames can be declared only in a block that is not an extension.
bool ACfiNamesExtensionBlock::InsertDynamicCFA(const std::string&, const std::string&, std::int32_t) {
  FatalGeneralError("InsertDynamicCFA not callable");
}

bool ACfiNamesExtensionBlock::InsertStaticCFA(const std::string&, const std::string&, std::int32_t) {
  FatalGeneralError("InsertStaticCFA not callable");
}

bool ACfiNamesExtensionBlock::InsertBaseAddress(const std::string& name, std::int32_t segment) {
  // The base is asked first, so an extension cannot redeclare one of its frames; the inherited
  // insert then checks this block's own.
  return !base_.FindCFA(name) && ACfiNamesBlock::InsertBaseAddress(name, segment);
}

// The name must be new in both the base and this block. The cell keeps the frame pointer, and
// Names reads the frame's handle through it, so cfa must not be null and its record must outlive
// the cell. The kind stays 0, a real resource.
bool ACfiNamesExtensionBlock::InsertFrameCell(const std::string& name, ACfiCfaRecord* cfa, std::int32_t offset,
                                              std::int32_t bitSize) {
  if (base_.FindResource(name) || OwnResource(name)) return false;
  ACfiResourceRecord cell;
  cell.bitSize = bitSize;
  cell.name = name;
  cell.frameCell = true;
  cell.frame = cfa;
  cell.offset = offset;
  AddResource(std::move(cell));
  return true;
}

// The base's frames come first, followed by this block's in declaration order; Resources does the
// same.
std::vector<ACfiCfaRecord*> ACfiNamesExtensionBlock::Cfas() const {
  std::vector<ACfiCfaRecord*> all = base_.Cfas();
  for (const auto& cfa : OwnCfas()) all.push_back(cfa.get());
  return all;
}

std::vector<ACfiResourceRecord*> ACfiNamesExtensionBlock::Resources() const {
  std::vector<ACfiResourceRecord*> all = base_.Resources();
  for (const auto& resource : OwnResources()) all.push_back(resource.get());
  return all;
}
