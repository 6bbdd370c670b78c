// The index tables of the ELF writer's vendor sections: while the KOBIN-encoded records of a
// section are written, the helper numbers the symbols and types they name (1, 2, 3, ... in
// order of first request); afterwards it appends a table that turns each symbol index into a
// debug entry or a relocated address and each type index into a debug entry.
#pragma once

#include "compiler_core/output/dwarf/ElfDebugInfoWriter.h"
#include "compiler_core/output/elf/ElfExtraDebugInfoHelper.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class PaSymbol;

class OgElfExtraDebugInfoHelper final : public ElfExtraDebugInfoHelper {
public:
  // What the module writer knows of the symbols and types the records name.
  class Owner {
  public:
    virtual ~Owner() = default;
    // The entry written for the symbol as a function (its subprogram, abstract instance or
    // member declaration) when the debug records hold nothing else for it; null otherwise.
    virtual ElfDebugInfoWriter::EntryRef FunctionEntryOf(const PaSymbol& symbol) = 0;
    // Makes sure the type gets an entry and answers it.
    virtual ElfDebugInfoWriter::EntryRef TypeEntry(const PaType& type) = 0;
    // The object's symbol at the symbol's label, when the object has one; none is made.
    virtual ElfObject::Symbol* LabelSymbol(const PaSymbol& symbol) = 0;
    virtual void WriteEntryReference(ElfObject::Section section, ElfDebugInfoWriter::EntryRef entry) = 0;
    virtual uint8_t AbsoluteRelocationType() const = 0;
  };

  explicit OgElfExtraDebugInfoHelper(Owner& owner) : owner_(&owner) {}

  using KbToSymbolIndex::SymbolIndex;
  // The record is the front end's symbol; none has index 0.
  uint32_t SymbolIndex(const void* symbol) const override;
  uint32_t TypeIndex(const PaType* type) const override;
  uint32_t ExtraSize() const override;
  void WriteExtra(ElfObject::Section section) const override;

private:
  template <typename T>
  struct Numbering {
    std::unordered_map<const T*, uint32_t> index;  // looked up only: the order is `inOrder`
    std::vector<const T*> inOrder;

    uint32_t Of(const T* item);
  };

  Owner* owner_;
  // The records ask through const references while they are written.
  mutable Numbering<PaSymbol> symbols_;
  mutable Numbering<PaType> types_;
};
