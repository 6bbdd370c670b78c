// What ".debug_info" (DWARF versions 2 to 4) says of a program's C objects: the types
// (basic, pointer, struct and union with members, array with bounds, enum, typedef and
// qualifiers), the global variables, and each function with its range, frame base,
// parameters and locals. Locations are kept as DWARF expressions, or as the ranges of a
// location list (".debug_loc"), for the debugger to evaluate against a frame.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::kernel {

using DwarfExpression = std::vector<uint8_t>;

struct DwarfLocation {
  struct Range {
    uint64_t begin, end;
    DwarfExpression expression;
  };
  bool present = false;
  bool isList = false;
  DwarfExpression expression;
  std::vector<Range> ranges;
  // The expression that holds at `pc`; none where the object has no location there.
  const DwarfExpression* At(uint64_t pc) const;
};

// The encodings of a base type (DW_ATE_*) that the debugger tells apart.
enum DwarfEncoding : uint8_t {
  kAteBoolean = 2,
  kAteFloat = 4,
  kAteSigned = 5,
  kAteSignedChar = 6,
  kAteUnsigned = 7,
  kAteUnsignedChar = 8,
};

enum class DwarfTypeKind { Base, Pointer, Struct, Union, Array, Enum, Typedef, Qualified, Function, Void };

struct DwarfMember {
  std::string name;
  int32_t type;
  uint64_t offset;
};

struct DwarfType {
  DwarfTypeKind kind = DwarfTypeKind::Void;
  std::string name;
  uint64_t size = 0;
  uint8_t encoding = 0;   // DW_ATE_* of a base type
  int32_t target = -1;    // pointee, element, aliased or qualified type; -1 for void
  std::string qualifier;  // "const" or "volatile"
  std::vector<DwarfMember> members;
  std::vector<uint64_t> counts;  // array dimensions, outermost first
  std::vector<std::pair<std::string, int64_t>> enumerators;
};

struct DwarfVariable {
  std::string name;
  int32_t type = -1;
  bool parameter = false;
  DwarfLocation location;
};

struct DwarfFunction {
  std::string name;
  uint64_t low = 0, high = 0;  // [low, high)
  int32_t returnType = -1;
  DwarfLocation frameBase;
  std::vector<DwarfVariable> variables;  // parameters first, in order, then the locals
};

class DebugInfo {
public:
  const std::vector<DwarfType>& Types() const { return types_; }
  const DwarfType* Type(int32_t index) const;
  // Through typedefs and qualifiers to the type that says what the bytes are.
  int32_t Strip(int32_t index) const;
  uint64_t SizeOf(int32_t index) const;
  // "int", "struct pair", "int *", "int [3]".
  std::string TypeName(int32_t index) const;
  // The type a C type name names ("struct pair *", "unsigned char"); -1 for none.
  int32_t ParseTypeName(const std::string& text) const;
  const DwarfFunction* FunctionAt(uint64_t pc) const;
  const std::vector<DwarfFunction>& Functions() const { return functions_; }
  const std::vector<DwarfVariable>& Globals() const { return globals_; }
  const DwarfVariable* Global(const std::string& name) const;
  bool Empty() const { return types_.empty() && functions_.empty() && globals_.empty(); }
  // A pointer type to `target`, and a basic type by name, made when the program has none.
  int32_t PointerTo(int32_t target);
  int32_t BaseType(const std::string& name, uint64_t size, uint8_t encoding);

private:
  friend std::optional<DebugInfo> ReadDwarfInfo(const std::map<std::string, std::vector<uint8_t>>&, bool, std::string&);
  std::vector<DwarfType> types_;
  std::vector<DwarfVariable> globals_;
  std::vector<DwarfFunction> functions_;
};

// The sections by name (".debug_info", ".debug_abbrev", ".debug_loc", ".debug_str").
std::optional<DebugInfo> ReadDwarfInfo(const std::map<std::string, std::vector<uint8_t>>& sections, bool bigEndian,
                                       std::string& error);

}  // namespace platform::kernel
