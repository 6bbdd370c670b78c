// The index services behind the KOBIN-encoded records of the ELF vendor sections (call frame
// information, statement information): while those records are written a helper hands out
// symbol and type indices, and afterwards it writes a table into the same section that
// resolves each index. NullHelper maps everything to 0 and writes nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "compiler_core/output/elf/ElfObject.h"
#include "compiler_core/output/encoding/KbToIndex.h"

class ElfExtraDebugInfoHelper : public OgKobinStatementInfoWriterToIndices {
public:
  // The size of the table WriteExtra appends.
  virtual uint32_t ExtraSize() const = 0;
  virtual void WriteExtra(ElfObject::Section section) const = 0;
};

class ElfExtraDebugInfoHelperFactory {
public:
  virtual ~ElfExtraDebugInfoHelperFactory() = default;
  virtual std::unique_ptr<ElfExtraDebugInfoHelper> NewHelper() = 0;
};

class NullHelper final : public ElfExtraDebugInfoHelper {
public:
  // The one shared instance, for callers that give no helper.
  static NullHelper& Instance();

  uint32_t SymbolIndex(const std::string&) const override { return 0; }
  uint32_t SymbolIndex(const void*) const override { return 0; }
  uint32_t TypeIndex(const PaType*) const override { return 0; }
  uint32_t ExtraSize() const override { return 0; }
  void WriteExtra(ElfObject::Section) const override {}
};

// Makes NullHelpers: the factory of a module without an index table of its own.
class NullHelperFactory final : public ElfExtraDebugInfoHelperFactory {
public:
  std::unique_ptr<ElfExtraDebugInfoHelper> NewHelper() override { return std::make_unique<NullHelper>(); }
};
