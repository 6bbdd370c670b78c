// The names directives and the opening and closing of names blocks.
#include "compiler_core/output/cfi/ACfiNamesBuilder.h"

#include "compiler_core/output/cfi/ElfResourceNames.h"

namespace {

// Handles the directives that fill names blocks. BeginNames or ExtendNames creates a block and
// points current_ at it, the naming directives check their arguments and insert into that block,
// and EndNames closes it and clears current_. Closed blocks stay in blocks_, so a later extension
// can find its base by name. The predefined table is shared by all builders: while one is set,
// Resource and StackFrame must agree with it, and StaticOverlayFrame and BaseAddress are refused.
const ElfResourceNames* predefinedTable = nullptr;
// Set by the first non-null table and not cleared afterwards, so it still reads true once
// InstallPredefined(nullptr) has emptied predefinedTable.
bool predefinedInstalled = false;

std::string NotPredefined(const std::string& name) {
  return "The resource " + name + " is not a valid predefined CFI resource";
}

}  // namespace

ACfiNamesBuilder::ACfiNamesBuilder() = default;
ACfiNamesBuilder::~ACfiNamesBuilder() = default;

void ACfiNamesBuilder::InstallPredefined(const ElfResourceNames* table) {
  predefinedTable = table;
  if (table) predefinedInstalled = true;
}

const ElfResourceNames* ACfiNamesBuilder::Predefined() { return predefinedTable; }
bool ACfiNamesBuilder::PredefinedInstalled() { return predefinedInstalled; }

// The result is the block's own address, which stays the same when ExtendNames moves its owner
// into replaced_.
ACfiNamesBlock* ACfiNamesBuilder::Find(const std::string& name) const {
  const auto found = blocks_.find(name);
  return found == blocks_.end() ? nullptr : found->second.get();
}

bool ACfiNamesBuilder::BeginNames(ACfiOutput& out, const std::string& name) {
  // Tested before blocks_[name], which would create an empty entry; a rejected name leaves blocks_
  // and current_ as they were.
  if (blocks_.count(name)) {
    out.Error("A name block with this name exist already");
    return false;
  }
  auto& slot = blocks_[name];
  slot = std::make_unique<ACfiNamesBlock>(name);
  current_ = slot.get();
  return true;
}

// Unlike in BeginNames, newName may already be taken, even by the base itself: extending N as N
// builds the new block over the old N, moves the old one to replaced_ and files the new one under
// N.
bool ACfiNamesBuilder::ExtendNames(ACfiOutput& out, const std::string& newName, const std::string& baseName) {
  ACfiNamesBlock* base = Find(baseName);
  if (!base) {
    out.Error("Trying to extend a name block that hasn't been defined");
    return false;
  }
  // A block replaced here may be the base of another: it stays alive beside its successor.
  auto block = std::make_unique<ACfiNamesExtensionBlock>(newName, *base);
  // Read before the move below leaves `block` null; the object itself does not move, so the
  // pointer stays good.
  current_ = block.get();
  auto& slot = blocks_[newName];
  // The old owner has to leave the slot before the assignment, which would otherwise destroy a
  // block that *base or an earlier extension refers to. An empty slot means the name is new.
  if (slot) replaced_.push_back(std::move(slot));
  slot = std::move(block);
  return true;
}

bool ACfiNamesBuilder::EndNames(ACfiOutput& out, const std::string& name) {
  if (!current_) {
    out.Error("No open names block");
    return false;
  }
  // A mismatch leaves the block open, so a close with the right name can still follow.
  if (name != current_->Name()) {
    out.Error("Wrong name used to close this name block");
    return false;
  }
  std::string message;
  // A block that refuses to close stays current, and later directives still go to it.
  if (!current_->Close(message)) {
    out.Error(message);
    return false;
  }
  current_ = nullptr;
  return true;
}

// Needs an open block, since current_ is used untested; callers check it earlier in the same ||
// chain. FrameCell passes true and is refused in a plain block, the others pass false and are
// refused in an extension.
bool ACfiNamesBuilder::Allowed(ACfiOutput& out, const char* directive, bool extension) {
  if (current_->IsExtension() == extension) return true;
  out.Error(std::string(directive) + (extension ? " is allowed only in an extended names block (names block "
                                                : " is not allowed in an extended names block (names block ") +
            current_->Name() + ")");
  return false;
}

bool ACfiNamesBuilder::Sized(ACfiOutput& out, const std::string& name, std::int64_t bitSize) const {
  if (bitSize <= 0) {
    out.Error("Expected a size larger than zero");
    return false;
  }
  // Resources, frame cells and CFAs of a block may not share a name. The inserts that follow
  // report a clash with a resource, so a clash with a CFA is caught here; the CFA directives make
  // the opposite check with FindResource.
  if (current_->FindCFA(name)) {
    out.Error("Already defined " + name + " as a cfa");
    return false;
  }
  return true;
}

bool ACfiNamesBuilder::Resource(ACfiOutput& out, const std::string& name, std::int64_t bitSize, bool isVirtual) {
  if (!current_ || !Allowed(out, isVirtual ? "VirtualResource" : "Resource", false) || !Sized(out, name, bitSize))
    return false;
  if (predefinedTable) {
    const ElfResourceNames::LookupResult found = predefinedTable->Lookup(name);
    // Name, width and role must all match: a name listed with 64 bits is refused when declared
    // with 32, and the return address must be declared virtual while other entries must not be.
    if (!found.found || found.bitSize != std::uint32_t(bitSize) || found.isReturnAddress != isVirtual) {
      out.Error(NotPredefined(name));
      return false;
    }
  }
  const bool inserted = isVirtual ? current_->InsertVirtualResource(name, std::int32_t(bitSize))
                                  : current_->InsertResource(name, std::int32_t(bitSize));
  if (!inserted) out.Error("Already defined " + name + " as a resource");
  return inserted;
}

// Makes no call to Allowed, so parts can be given in plain and extension blocks alike.
bool ACfiNamesBuilder::ResourceParts(ACfiOutput& out, const std::string& name, const std::vector<std::string>& parts) {
  if (!current_) return false;
  ACfiResourceRecord* resource = current_->FindResource(name);
  if (!resource) {
    out.Error("The resource " + name + " is not defined");
    return false;
  }
  if (!resource->parts.empty()) {
    out.Error("The resource " + name + " already has a resourceparts definition");
    return false;
  }
  // Its names table exists: parts given now would never reach it.
  if (resource->handle) {
    out.Error("The resource " + name + " is in use already: its parts can't be changed");
    return false;
  }
  if (parts.size() < 2) {
    out.Error("Must have two or more resource parts");
    return false;
  }
  std::vector<ACfiResourceRecord*> records;
  // Summed in 64 bits, so a long list of wide parts does not overflow a 32-bit total.
  std::int64_t bits = 0;
  for (const std::string& partName : parts) {
    ACfiResourceRecord* part = current_->FindResource(partName);
    if (!part) {
      out.Error("The resource " + partName + " is not defined");
      return false;
    }
    records.push_back(part);
    bits += part->bitSize;
  }
  // Two 32-bit parts fit a 64-bit whole; 32 and 16 give 48 and are refused. Nothing has been
  // stored up to here, so after a refusal the directive can be given again.
  if (bits != resource->bitSize) {
    out.Error("The size of the sum of the resource parts doesn't match the parted resource size");
    return false;
  }
  current_->InsertParts(*resource, records);
  return true;
}

bool ACfiNamesBuilder::StackFrame(ACfiOutput& out, const std::string& name, const std::string& base,
                                  std::int32_t segment) {
  if (!current_ || !Allowed(out, "StackFrame", false)) return false;
  if (current_->FindResource(name)) {
    out.Error("Already defined " + name + " as a resource");
    return false;
  }
  if (segment == 0) {
    out.Error("Expected a segment");
    return false;
  }
  std::int32_t segmentType = 0;
  // IsCfaBase fills segmentType before the comparison reads it, so both the base and its segment
  // must match the table. Without a table, a non-zero segment is enough.
  if (predefinedTable && (!predefinedTable->IsCfaBase(base, segmentType) || segmentType != segment)) {
    out.Error(NotPredefined(name));
    return false;
  }
  if (!current_->InsertDynamicCFA(name, base, segment)) {
    out.Error("Already defined " + name + " as a CFA");
    return false;
  }
  return true;
}

bool ACfiNamesBuilder::StaticOverlayFrame(ACfiOutput& out, const std::string& name, const std::string& segmentName) {
  if (!current_ || !Allowed(out, "StaticOverlayFrame", false)) return false;
  if (predefinedTable) {
    out.Error(NotPredefined(name));
    return false;
  }
  std::int32_t type = 0;
  // The type found here is stored with the CFA, so the segment must be known when the directive is
  // read.
  if (!out.SegmentTypeByName(segmentName, type)) {
    out.Error("Expected a segment");
    return false;
  }
  if (current_->FindResource(name)) {
    out.Error("Already defined " + name + " as a resource");
    return false;
  }
  if (!current_->InsertStaticCFA(name, segmentName, type)) {
    out.Error("Already defined " + name + " as a cfa");
    return false;
  }
  return true;
}

bool ACfiNamesBuilder::BaseAddress(ACfiOutput& out, const std::string& name, std::int32_t segment) {
  if (!current_) return false;
  if (predefinedTable) {
    out.Error(NotPredefined(name));
    return false;
  }
  if (current_->FindResource(name)) {
    out.Error("Already defined " + name + " as a resource");
    return false;
  }
  if (!current_->InsertBaseAddress(name, segment)) {
    out.Error("Already defined " + name + " as a cfa");
    return false;
  }
  if (segment == 0) {
    out.Error("Expected a segment");
    return false;
  }
  return true;
}

bool ACfiNamesBuilder::FrameCell(ACfiOutput& out, const std::string& name, const std::string& frame,
                                 std::int32_t offset, std::int64_t bitSize) {
  if (!current_ || !Allowed(out, "FrameCell", true)) return false;
  // The cell is inserted with the CFA record itself, not its name, so the frame must be defined
  // before its cells.
  ACfiCfaRecord* cfa = current_->FindCFA(frame);
  if (!cfa) {
    out.Error("The cfa " + frame + " is not defined");
    return false;
  }
  if (!Sized(out, name, bitSize)) return false;
  if (!current_->InsertFrameCell(name, cfa, offset, std::int32_t(bitSize))) {
    out.Error("Already defined " + name + " as a resource");
    return false;
  }
  return true;
}
