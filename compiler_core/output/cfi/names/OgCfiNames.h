// The names table of call frame information: resources (registers, virtual resources and
// frame cells) and frames (canonical frame addresses), each with a dense index and a
// printable name. A table is shared and reference counted; an extension sees its parent
// chain and numbers its own entries after the parent's.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

class OgCfiNames;
class OgCfiNamesRef;
struct OgCfiFrameEntry;
struct OgCfiResourceEntry;

// A plain handle to a frame; valid while a counted handle keeps its owner alive.
class OgCfiFrameRef {
 public:
  OgCfiFrameRef() = default;
  explicit OgCfiFrameRef(const OgCfiFrameEntry* entry) : entry_(entry) {}

  explicit operator bool() const { return entry_ != nullptr; }
  std::uint32_t Index() const;
  bool IsStackFrame() const;
  bool IsStaticOverlayFrame() const;
  bool IsBaseAddress() const;
  class OgCfiResourceRef BaseResource() const;
  std::int32_t SegmentType() const;
  const std::string& SegmentName() const;
  std::string Name() const;
  OgCfiNamesRef Owner() const;

  bool operator==(const OgCfiFrameRef& other) const;
  bool operator<(const OgCfiFrameRef& other) const;
  const OgCfiFrameEntry* Entry() const { return entry_; }

 private:
  const OgCfiFrameEntry* entry_ = nullptr;
};

// A plain handle to a resource; valid while a counted handle keeps its owner alive.
class OgCfiResourceRef {
 public:
  OgCfiResourceRef() = default;
  explicit OgCfiResourceRef(const OgCfiResourceEntry* entry) : entry_(entry) {}

  explicit operator bool() const { return entry_ != nullptr; }
  std::uint32_t Index() const;
  std::uint8_t BitSize() const;
  bool IsVirtual() const;
  bool IsFrameCell() const;
  OgCfiFrameRef CellFrame() const;
  std::int32_t CellOffset() const;
  const std::string& StoredName() const;
  std::string Name() const;
  OgCfiNamesRef Owner() const;
  // The parts the owner table records for this resource, most significant first.
  std::size_t PartCount() const;
  OgCfiResourceRef Part(std::size_t position) const;

  bool operator==(const OgCfiResourceRef& other) const;
  bool operator<(const OgCfiResourceRef& other) const;
  const OgCfiResourceEntry* Entry() const { return entry_; }

 private:
  const OgCfiResourceEntry* entry_ = nullptr;
};

struct OgCfiFrameEntry {
  enum Kind : std::int32_t { kStack = 0, kStaticOverlay = 1, kBaseAddress = 2 };
  std::int32_t kind = kStack;
  OgCfiResourceRef baseResource;
  std::int32_t segmentType = 0;
  std::string segmentName;
  std::uint32_t index = 0;
  OgCfiNames* owner = nullptr;
};

struct OgCfiResourceEntry {
  static constexpr std::uint8_t kVirtual = 1;
  std::string name;  // empty for a frame cell
  std::uint8_t bitSize = 0;
  std::uint8_t flags = 0;
  OgCfiFrameRef cellFrame;
  std::int32_t cellOffset = 0;
  std::uint32_t index = 0;
  OgCfiNames* owner = nullptr;
};

// The counted handle to a table.
class OgCfiNamesRef {
 public:
  OgCfiNamesRef() = default;
  explicit OgCfiNamesRef(OgCfiNames* table);
  OgCfiNamesRef(const OgCfiNamesRef& other);
  OgCfiNamesRef& operator=(const OgCfiNamesRef& other);
  ~OgCfiNamesRef() { Release(); }
  void Release();

  explicit operator bool() const { return table_ != nullptr; }
  OgCfiNames* Get() const { return table_; }

  OgCfiResourceRef AddResource(const std::string& name, std::uint8_t bitSize);
  OgCfiResourceRef AddVirtualResource(const std::string& name, std::uint8_t bitSize);
  OgCfiResourceRef AddFrameCell(OgCfiFrameRef frame, std::int32_t offset, std::uint8_t bitSize);
  OgCfiFrameRef AddStackFrame(OgCfiResourceRef base, std::int32_t segmentType);
  OgCfiFrameRef AddStaticOverlayFrame(const std::string& segmentName);
  OgCfiFrameRef AddBaseAddressFrame(std::int32_t segmentType);
  void AddPart(OgCfiResourceRef whole, OgCfiResourceRef part);

  std::uint32_t ResourceCount() const;
  std::uint32_t FrameCount() const;
  // The table this one extends; empty for a root table.
  OgCfiNamesRef Parent() const;
  OgCfiResourceRef Resource(std::uint32_t index) const;
  OgCfiFrameRef Frame(std::uint32_t index) const;

  // Content equality and order; IsSame and SerialLess keep equal tables apart.
  bool operator==(const OgCfiNamesRef& other) const;
  bool operator<(const OgCfiNamesRef& other) const;
  bool IsSame(const OgCfiNamesRef& other) const { return table_ == other.table_; }
  bool SerialLess(const OgCfiNamesRef& other) const;

 private:
  OgCfiNames* table_ = nullptr;
};

class OgCfiNames {
 public:
  static OgCfiNamesRef CreateRoot();
  static OgCfiNamesRef CreateExtension(const OgCfiNamesRef& parent);

  std::uint32_t ResourceCount() const { return resourceBase_ + static_cast<std::uint32_t>(resources_.size()); }
  std::uint32_t FrameCount() const { return frameBase_ + static_cast<std::uint32_t>(frames_.size()); }
  OgCfiResourceRef Resource(std::uint32_t index) const;
  OgCfiFrameRef Frame(std::uint32_t index) const;
  std::string FrameName(const OgCfiFrameEntry& frame) const;
  std::string ResourceName(const OgCfiResourceEntry& resource) const;
  const std::vector<std::uint32_t>* PartsOf(std::uint32_t index) const;
  std::uint32_t Serial() const { return serial_; }

  static bool Equal(const OgCfiNames* a, const OgCfiNames* b);
  static bool Less(const OgCfiNames* a, const OgCfiNames* b);

 private:
  friend class OgCfiNamesRef;
  explicit OgCfiNames(const OgCfiNamesRef& parent);

  OgCfiResourceEntry& AppendResource();
  OgCfiFrameEntry& AppendFrame();
  void ScanDuplicates() const;

  OgCfiNamesRef parent_;
  std::uint32_t frameBase_ = 0;
  std::uint32_t resourceBase_ = 0;
  std::deque<OgCfiFrameEntry> frames_;
  std::deque<OgCfiResourceEntry> resources_;
  std::map<std::uint32_t, std::vector<std::uint32_t>> parts_;
  mutable bool duplicateScanDone_ = false;
  mutable std::vector<bool> duplicateNames_;
  std::int32_t referenceCount_ = 0;
  std::uint32_t serial_;
};
