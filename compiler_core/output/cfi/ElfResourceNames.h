// The target's call-frame resources: each register's name, size and register number (the
// column of the DWARF call frame information), the return-address register and the
// resource the stack frame is based on; and the translation of a names table's resource
// indices to those columns.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler_core/output/cfi/names/OgCfiNames.h"

class ElfResourceNames {
 public:
  struct LookupResult {
    bool found = false;
    std::uint32_t bitSize = 0;
    bool isReturnAddress = false;
  };

  explicit ElfResourceNames(std::int32_t returnAddress) : returnAddress_(returnAddress) {}

  // An equal (name, size) already present keeps its first number.
  void AddResource(std::int32_t number, const std::string& name, std::uint32_t bitSize);
  void SetStackFrame(std::int32_t baseNumber, std::int32_t segmentType);

  // Matches the name exactly; with several sizes of one name the smallest is reported.
  LookupResult Lookup(const std::string& name) const;
  // Whether the name is the stack frame's base; hands out the stack frame's segment type.
  bool IsCfaBase(const std::string& name, std::int32_t& segmentType) const;
  // Matches the name case-insensitively; -1 when unknown.
  std::int32_t ColumnOf(const std::string& name, std::uint32_t bitSize) const;
  std::int32_t ReturnAddress() const { return returnAddress_; }

 private:
  struct Key {
    std::string name;
    std::uint32_t bitSize;
  };
  struct KeyLess {
    bool operator()(const Key& a, const Key& b) const;
  };

  std::map<Key, std::int32_t, KeyLess> resources_;
  std::int32_t returnAddress_;
  std::int32_t cfaBase_ = -1;
  std::int32_t cfaSegmentType_ = 0;
};

// The column of every resource visible through one names table; copies share the columns.
class ElfResourceIndexTranslator {
 public:
  // Without a description every column, the return address's included, is -1.
  ElfResourceIndexTranslator(const OgCfiNamesRef& names, const ElfResourceNames* description);

  std::int32_t ColumnByIndex(std::uint32_t index) const;
  std::int32_t Column(OgCfiResourceRef resource) const { return ColumnByIndex(resource.Index()); }
  std::int32_t ReturnAddressColumn() const { return impl_->returnAddressColumn; }

 private:
  struct Impl {
    std::vector<std::int32_t> columns;
    std::int32_t returnAddressColumn = -1;
  };
  std::shared_ptr<const Impl> impl_;
};
