// The factory of the built-in assembler, made over the target's assembler interface and kept
// by the output settings; the output generator asks it for each module's assembler interface.
#pragma once

#include "compiler_core/assembler/AsInterface.h"

class AcCore;
class AsTextLanguage;

// Makes the list file of a standalone run over the run's core; the listing library supplies
// it, so that the core does not depend on the output generator's module writers.
class AsListingMaker {
public:
  virtual ~AsListingMaker() = default;
  virtual AsHandedObject* Make(AsListFile& listFile, AcCore& core, const OgAssemblerListFlags& flags) const = 0;
};

class AsFactory final : public OgAssemblerFactory {
public:
  // Without a language the interface quotes names but cannot measure or assemble lines;
  // without a listing maker a standalone run writes no list file.
  explicit AsFactory(AsBackendInterface& target, const AsTextLanguage* language = nullptr,
                     const AsListingMaker* listings = nullptr)
      : target_(target), language_(language), listings_(listings) {}

  AsBackendInterface& Target() const { return target_; }
  // Chooses the expression writer, makes the core unless a standalone run supplied it,
  // registers the messages and prepares the target.
  std::unique_ptr<OgAssemblerInterface> CreateInterface(AsObjectOutput& output,
                                                        const AsInterfaceRequest& request) const override;

private:
  AsBackendInterface& target_;
  const AsTextLanguage* language_;
  const AsListingMaker* listings_;
};

class AsInterfaceConcrete final : public OgAssemblerInterface {
public:
  AsInterfaceConcrete(AsObjectOutput& output, AsBackendInterface& target, const AsTextLanguage* language,
                      const AsListingMaker* listings = nullptr)
      : output_(output), target_(target), language_(language), listings_(listings) {}

  std::optional<std::string> QuoteName(const std::string& name) const override;
  bool IsReservedName(const char* name) const override;
  int32_t Assemble(bool elf, int32_t segmentPartValue, int32_t offset, int32_t unused, InlineAsmEntry& entry,
                   AssemblerSymbolResolver& resolver, AsSourcePositionProvider* positions) override;
  int32_t MeasureSize(int32_t unused1, int32_t unused2, InlineAsmEntry& entry,
                      AssemblerSymbolResolver& resolver) override;
  AsHandedObject* CreateListing(AsListFile& listFile, int32_t number, const OgAssemblerListFlags& flags) override;
  void Release(AsHandedObject* object) override { delete object; }

  AsObjectOutput& Output() const { return output_; }

private:
  const AsTextLanguage& Language(const char* place) const;

  AsObjectOutput& output_;
  AsBackendInterface& target_;
  const AsTextLanguage* language_;
  const AsListingMaker* listings_;
};

// The text between the backquotes of a quoted name, with its escapes undone.
std::string UnquoteAsmName(const std::string& quoted);
