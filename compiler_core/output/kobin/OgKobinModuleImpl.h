// The state of the KOBIN writer of one module: the tables it reads, one byte vector per record
// group, and what it remembers between calls (declared segments, files, the current part and
// offset, functions referred to by statement information, frame pointer offsets).
#pragma once

#include "compiler_core/output/cfi/OgKobinCfiWriter.h"
#include "compiler_core/output/cfi/OgKobinResourceTupleWriter.h"
#include "compiler_core/output/dwarf/OgSourceFileMap.h"
#include "compiler_core/output/dwarf/types/OgTypeHandler.h"
#include "compiler_core/output/encoding/ByteVector.h"
#include "compiler_core/output/encoding/KbToIndex.h"
#include "compiler_core/output/generator/OgFunctionRecord.h"
#include "compiler_core/output/generator/OgNameHandler.h"
#include "compiler_core/output/generator/OgVariableLocationHistory.h"
#include "compiler_core/output/kobin/OgKobinModule.h"
#include "compiler_core/output/kobin/OgKobinModuleNames.h"
#include "compiler_core/output/kobin/OgKobinSymbolKinds.h"
#include "compiler_core/output/kobin/OgKobinTypes.h"
#include "compiler_core/output/statementinfo/OgKobinStatementInfoWriter.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DiDebugStuff;
class DiFunctionBlock;
class OgFrameKind;
class PaType;

// Where a symbol lives, as its record and its location entries carry it.
struct OgKobinTriple {
  uint8_t kind = 0;
  uint32_t part = 0;
  uint32_t value = 0;
};

struct OgKobinModule::Impl final : KbToIndex {
  Impl(const OgObjectWriterContext& context, std::ostream& stream);

  // What a symbol is called: its name text below level 1, its name index from level 1 on.
  struct NameSpecifier {
    std::string name;
    // The key the module labels use: key text and front-end symbol (none for a plain name).
    std::string keyName;
    const PaSymbol* symbol = nullptr;
    // An enumerator: the enum type whose scope holds the name (none with flat names).
    const PaType* enumType = nullptr;
  };

  bool Level(int32_t level) const;
  bool Debug() const;
  // The index of a label's part's segment, 0 outside every part.
  static uint32_t SegmentIndex(const OgSegmentPart* part);

  // Files.
  void RegisterSourceFiles();
  int64_t FileIndex(const DiSourcePosition& position);
  void BeginSegment(OgSegmentPart& part, uint32_t offset);

  // Symbols.
  uint32_t NameIndexOf(const NameSpecifier& name);
  uint32_t TypeIndexOf(const PaType* type);
  // Record 188 goes to `out` in front of the symbol; the body's fields to `body`.
  void PutBodyHead(ByteVector& out, ByteVector& body, const NameSpecifier& name, const PaType* type,
                   const OgKobinTriple& triple);
  void PutSymbolEnd(ByteVector& out, ByteVector& body);
  void WriteSymbol(ByteVector& out, const NameSpecifier& name, const PaType* type, const OgKobinTriple& triple,
                   const PaSymbol* symbol);
  void WriteVariable(ByteVector& out, const OgVariableLocationHistory::Key& key, const NameSpecifier& name,
                     uint8_t baseKind, const OgVariableLocation& initial, const OgSegmentPart* startPart,
                     uint32_t startOffset, bool noHistory);
  OgKobinTriple LocationTriple(const OgVariableLocation& location, uint8_t baseKind);
  // The location a local variable starts in: its first frame location in the history, else
  // its first static overlay location, else its first register location; none without one.
  OgVariableLocation FirstFrameLocation(const OgVariableLocationHistory::Key& key) const;
  // The symbols of a function's scopes into `out`; answers how many records it wrote.
  uint32_t WriteLocalSymbols(const DiFunctionBlock& function, uint32_t word1, uint32_t word2, ByteVector& out);
  uint32_t FunctionFlags(const OgAsmLabelConcrete& label) const;
  void PutFrameSizes(const OgFrameSizes& sizes, bool argument, ByteVector& out) const;
  // Record 195 of a symbol whose calls differ from the default description: none for data.
  void PutCallingConvention(const PaSymbol& symbol, ByteVector& out) const;
  // Record 224 of a defined function with a library annotation.
  void PutLibraryRequirement(const OgSymbolDescription& symbol);
  void DeclareDefined(OgAsmLabelConcrete& label, OgSegmentPart* part, uint32_t offset, const OgSymbolDescription& symbol,
                      bool isPublic, bool declaredLocal);
  void WriteModuleEndSymbols();

  // The target's types: basic type sizes, default pointer attributes, memory attributes.
  void WriteTypeSizes();
  void WriteDefaultMemoryAttributes(ByteVector& out) const;
  void WriteMemoryAttributes();

  // KbToIndex: what statement information and call frame information refer to.
  uint32_t SymbolIndex(const std::string& name) const override;
  uint32_t SymbolIndex(const void* symbol) const override;
  uint32_t TypeIndex(const PaType* type) const override;

  const OgSettingsConcrete& settings;
  const std::map<std::string, std::string>& runtimeModel;
  std::ostream& stream;
  OgModuleLabels& labels;
  const OgVariableLocationHistory* history;
  const OgModuleFunctionsQuery* functions;
  const DiDebugStuff* debugStuff;
  const bool sized;
  // Groups in the order they are written, less the name and type groups of the module end.
  ByteVector header, attributes, files, debugEntries, memoryAttributes, typeSizes, segments, callFrames,
      registerLocations, symbols, code;
  std::set<uint32_t> declaredSegments;
  // Functions statement information refers to, in the order of their first reference.
  mutable std::set<const PaSymbol*> referencedSet;
  mutable std::vector<const PaSymbol*> referencedFunctions;
  // Below level 2 files are numbered in order of first use; from level 2 on by the file table.
  std::map<const DiFile*, uint32_t> fileTable;
  OgSourceFileMap fileMap;
  int64_t statementFile = -1;
  OgSegmentPart* currentPart = nullptr;
  uint32_t currentOffset = 0;
  uint16_t checksum = 0;
  // Both handlers number what the records refer to; the name handler only from level 1 on.
  // The module's tables when the output driver shares them, else the writer's own.
  std::unique_ptr<OgKobinModuleNames> ownNames;
  OgKobinModuleNames& moduleNames;
  OgTypeHandler& typeHandler;
  OgKobinTypeNames& typeNames;
  OgNameHandler* const nameHandler;
  OgKobinStatementInfoWriter statementInfo;
  OgKobinCfiWriter callFrameInfo;
  // By the frame kind's creation number, so that the markers follow the kinds' order.
  std::map<int32_t, std::pair<const OgFrameKind*, uint32_t>> framePointerOffsets;
  OgKobinResourceTupleWriter registerLocationWriter;
  // The memory-attribute and type-size groups and the default attributes are written unless
  // the parts keep their order.
  const bool extras;
  std::vector<const PaTypedefSymbol*> typedefs;
};
