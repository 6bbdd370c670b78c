// The program as the kernel knows it: the C types of the STM8 target (the basic
// types, pointers and arrays made from them, function types) and the symbols of
// the loaded ELF file, each with a kind, a location and a type.
#pragma once

#include "platform/kernel/DkHostInterface.h"
#include "platform/kernel/DwarfFrames.h"
#include "platform/kernel/DwarfInfo.h"
#include "platform/kernel/DwarfLines.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::kernel {

// Type kinds as the cast slot names them.
enum TypeKind : int32_t {
  kTypeData = 1,
  kTypeScalar,
  kTypeInteger,
  kTypeEnum,
  kTypeFloat,
  kTypeTarget,
  kTypePointer,
  kTypeAggregate,
  kTypeArray,
  kTypeStructure,
  kTypeStruct,
  kTypeUnion,
  kTypeFunction,
  kTypeVoid,
};

// The kernel's own types of host-side values, by host type handle.
enum HostType : int32_t { kHostString = 1, kHostFunction, kHostPointer, kHostFile };

struct TypeRecord {
  int32_t kind;         // the most derived TypeKind
  std::string name;     // basic types only
  int32_t size;         // bytes; 0 for void and functions
  int32_t encoding;     // scalar encoding; 0 for others
  bool isSigned;
  int32_t target;       // pointee, element or return type
  int32_t length;       // array elements
};

// Symbol kinds as the cast and lookup slots name them.
enum SymbolKind : int32_t {
  kSymbolAny = 0,
  kSymbolTypeName,
  kSymbolTypedef,
  kSymbolEnumTag,
  kSymbolTag,
  kSymbolVariable,
  kSymbolAsmVariable,
  kSymbolCVariable,
  kSymbolConstant,
  kSymbolEnumConstant,
  kSymbolFunction,
  kSymbolAsmLabel,
  kSymbolAsmConstant,
};

struct SymbolRecord {
  std::string name;
  std::string qualifiedName;
  std::string elfName;
  int32_t kind;
  DkKernelLocation location;
  uint64_t size;
  int32_t type;
  bool fileStatic;
  bool sectionMarker;
};

class ProgramTables {
public:
  ProgramTables();

  // Reads the symbols of an STM8 ELF file; false and an error text for a file that cannot
  // be read. Replaces the symbols known before. A damaged symbol table or line table is
  // left out with a warning.
  bool LoadElf(const std::string& path, std::string& error);
  const std::vector<std::string>& Warnings() const { return warnings_; }
  void Clear();
  // A symbol of the caller's own; answers its handle.
  int32_t AddSymbol(SymbolRecord symbol);

  // Types: handles are indexes plus 1; 0 is no type.
  const TypeRecord* Type(int32_t handle) const;
  int32_t FindBasicType(const std::string& name) const;
  int32_t PointerTo(int32_t type);
  int32_t ArrayOf(int32_t element, int32_t length);
  int32_t IntegerOfSize(int32_t size, bool isSigned) const;
  bool IsKind(int32_t type, int32_t kind) const;
  std::string TypeText(int32_t type) const;
  // The type that a type name ("unsigned int", "char *") stands for; 0 for none.
  int32_t ParseTypeName(const std::string& text);

  // Symbols: handles are indexes plus 1; 0 is no symbol.
  const std::vector<SymbolRecord>& Symbols() const { return symbols_; }
  const SymbolRecord* Symbol(int32_t handle) const;
  bool IsSymbolKind(int32_t handle, int32_t kind) const;
  int32_t FindSymbol(const std::string& name, int32_t kind) const;
  std::vector<int32_t> SymbolsOfKind(int32_t kind, const std::string* name) const;
  std::vector<int32_t> SymbolsAt(const DkKernelLocation& at) const;
  // The symbol whose location range covers the place; 0 when none.
  int32_t SymbolCovering(const DkKernelLocation& at) const;

  // The rows of the program's line tables, and the folder of the ELF file,
  // where the sources it names are looked for.
  const std::vector<LineRow>& Lines() const { return lines_; }
  const std::string& SourceFolder() const { return sourceFolder_; }
  // The call-frame table and the debug information of the program: empty when it has
  // none or they could not be read (then a warning says so).
  const CallFrameTable& Frames() const { return frames_; }
  DebugInfo& Info() { return info_; }

private:
  int32_t AddType(TypeRecord record);
  std::string Declaration(int32_t type, const std::string& inner) const;

  std::vector<TypeRecord> types_;
  std::vector<SymbolRecord> symbols_;
  std::vector<LineRow> lines_;
  CallFrameTable frames_;
  DebugInfo info_;
  std::vector<std::string> warnings_;
  std::string sourceFolder_;
  int32_t functionType_ = 0;
};

}  // namespace platform::kernel
