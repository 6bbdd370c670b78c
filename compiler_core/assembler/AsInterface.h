// The seam between the output generator and the built-in assembler: the factory the target
// setup hands to the output settings, and the interface the output generator keeps per module
// to quote symbol names and to measure and assemble inline-assembler statements.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class AsBackendInterface;
class DiSourceRange;
class AsObjectOutput;
class AssemblerSymbolResolver;
class ElfRelocsUnshared;
class InlineAsmEntry;
class AsSourcePositionProvider;
class AsListFile;
struct OgAssemblerListFlags;

// An object the interface hands out and takes back through Release.
class AsHandedObject {
public:
  virtual ~AsHandedObject() = default;
};

// What the back end gives the assembler for the whole run.
class AsBackendHook {
public:
  virtual ~AsBackendHook() = default;
  // Every directive word the parser reads, with its place.
  virtual void NoteDirective(int32_t /*code*/, const DiSourceRange& /*where*/) {}
};

class OgAssemblerInterface {
public:
  virtual ~OgAssemblerInterface() = default;
  // Empty when the name can be written as it is; else the name in backquotes.
  virtual std::optional<std::string> QuoteName(const std::string& name) const = 0;
  virtual bool IsReservedName(const char* name) const = 0;
  virtual int32_t Assemble(bool elf, int32_t segmentPartValue, int32_t offset, int32_t unused, InlineAsmEntry& entry,
                           AssemblerSymbolResolver& resolver, AsSourcePositionProvider* positions) = 0;
  virtual int32_t MeasureSize(int32_t unused1, int32_t unused2, InlineAsmEntry& entry,
                              AssemblerSymbolResolver& resolver) = 0;
  // Null unless the run is a standalone assembly.
  virtual AsHandedObject* CreateListing(AsListFile& listFile, int32_t number, const OgAssemblerListFlags& flags) = 0;
  virtual void Release(AsHandedObject* object) = 0;
};

struct AsInterfaceRequest {
  bool littleEndian = false;
  // A standalone run has made the core already.
  bool coreSupplied = false;
  bool elf = false;
  bool kobinIndexInLeb128 = false;
  bool elfCodeText = false;
  int32_t elfCodeColumnWidth = 0;
  const ElfRelocsUnshared* relocations = nullptr;
  std::shared_ptr<AsBackendHook> hook;
};

class OgAssemblerFactory {
public:
  virtual ~OgAssemblerFactory() = default;
  virtual std::unique_ptr<OgAssemblerInterface> CreateInterface(AsObjectOutput& output,
                                                                const AsInterfaceRequest& request) const = 0;
};

// Stores the back end's hook for the run; a second, different hook stops the run.
void SetAssemblerHook(std::shared_ptr<AsBackendHook> hook);
// Null until a hook is stored.
AsBackendHook* CurrentAssemblerHook();
