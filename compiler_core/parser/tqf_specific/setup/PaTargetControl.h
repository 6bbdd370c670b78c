// The object through which the front end asks the target its questions; the target setup
// gives one to the front-end setup before the command line has been applied. Every operation
// has the generic answer of a target without extended types, checks or segments; a target
// overrides what it needs. A rejecting operation issues its own diagnostic and throws Failure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PaType;
class PaSymbol;
class DiSourceRange;
struct source_position;

class PaTargetControl {
public:
  // Thrown after the target has issued the diagnostic of a rejection.
  struct Failure {};

  // Why a conversion is refused: two flag bytes and a message code, cleared before asking.
  struct ConversionMessage {
    uint8_t flagA = 0;
    uint8_t flagB = 0;
    uint16_t code = 0;
  };

  // A structure's own type code and its name.
  struct StructureCode {
    uint16_t code;
    std::string name;
  };

  virtual ~PaTargetControl() = default;

  // Types; null means the target gives no such type.
  virtual PaType* MemoryAttributeType(PaType* /*type*/, uint8_t /*memory*/, const source_position* /*position*/) {
    return nullptr;
  }
  virtual PaType* FunctionTypeAttributeType(PaType* /*type*/, uint32_t /*attribute*/, const source_position*) {
    return nullptr;
  }
  virtual PaType* DataTypeAttributeType(PaType* /*type*/, uint32_t /*attribute*/, const source_position*) {
    return nullptr;
  }
  virtual PaType* InterruptFunctionType(PaType* /*type*/, const source_position*) { return nullptr; }
  virtual PaType* TrapFunctionType(PaType* /*type*/, const source_position*) { return nullptr; }
  virtual PaType* MonitorFunctionType(PaType* /*type*/, const source_position*) { return nullptr; }
  virtual PaType* TaskFunctionType(PaType* /*type*/, const source_position*) { return nullptr; }
  virtual PaType* DefaultMemoryPointee(PaType* type, const source_position*) { return type; }
  // The type of segment `name` declared by a segment pragma from `void` with the pragma's
  // qualifiers; null refuses the segment.
  virtual PaType* SegmentType(const char* /*name*/, PaType* type, const DiSourceRange& /*range*/) { return type; }

  // Declarations.
  // `routine` is the routine whose body declares the variable, or null.
  virtual bool CheckDataDeclaration(bool /*ignoreSegmentPragmas*/, bool /*initialized*/, PaSymbol* /*variable*/,
                                    PaSymbol* /*routine*/, const DiSourceRange& /*range*/) {
    return true;
  }
  virtual bool CheckRoutineDeclaration(PaSymbol* /*routine*/, const DiSourceRange& /*range*/) { return true; }
  // The memory of a routine's automatic data, its parameters among them (`routine` may be
  // null); none when the target gives automatic data no memory of its own.
  virtual std::optional<uint8_t> AutomaticDataMemory(PaSymbol* /*routine*/) { return std::nullopt; }
  virtual bool CheckStaticObject(PaSymbol* /*object*/, const source_position*) { return true; }
  // 0: the target adds no alignment of its own.
  virtual uint32_t Alignment(PaSymbol* /*symbol*/) { return 0; }
  virtual bool AddressUsableInStaticInit(PaSymbol* /*symbol*/, const source_position*) { return true; }
  // Calls of a function type from `caller` (null outside a routine): to the routine `called`,
  // and through a pointer.
  virtual bool CheckCallThroughType(PaSymbol* /*caller*/, PaType* /*functionType*/, const DiSourceRange& /*range*/,
                                    PaSymbol* /*called*/) {
    return true;
  }
  virtual bool CheckCallOfType(PaSymbol* /*caller*/, PaType* /*functionType*/, const DiSourceRange& /*range*/) {
    return true;
  }
  virtual std::optional<std::string> GenericIntrinsicName(const char* /*name*/, PaType* /*type*/) {
    return std::nullopt;
  }

  // Conversions.
  virtual bool PointerConvertible(PaType* /*from*/, PaType* /*to*/, ConversionMessage* /*message*/) { return true; }
  virtual PaType* PointerConversionResult(PaType* /*from*/, PaType* to, ConversionMessage* /*message*/) {
    return to;
  }
  virtual bool QualifierConversionAllowed(PaType* /*from*/, PaType* /*to*/, ConversionMessage* /*message*/) {
    return true;
  }

  // Routines and symbols.
  virtual bool MayCallDirectly(PaSymbol* /*routine*/) { return true; }
  virtual bool RoutineSymbolTest(PaSymbol* /*symbol*/) { return true; }
  virtual bool RoutinePairTest(PaSymbol* /*callee*/, PaSymbol* /*caller*/, uint32_t /*context*/) { return true; }
  virtual uint32_t SymbolValueTest(PaSymbol* /*routine*/, uint32_t /*value*/) { return 0; }
  // The segment handle of a "dataseg", "constseg" or memory pragma; 0 without segment support.
  virtual uintptr_t SegmentPragma(const char* /*name*/, bool /*isConst*/, bool /*hasMemory*/, uint8_t /*memory*/,
                                  const DiSourceRange& /*range*/, bool /*memoryPragma*/) {
    return 0;
  }
  virtual std::optional<StructureCode> StructureTypeCode(PaType* /*structure*/) { return std::nullopt; }
  // How a pointer into `from` converts to one into `to`: 0 not at all, 1 as is.
  // The verdict on converting a value of the type with code `from` to the type with code `to`:
  // 0 refused, 1 the bits stay as they are, anything else allowed with a change of representation.
  virtual uint32_t MemoryAttributeConversion(uint16_t from, uint16_t to) { return from == to ? 1 : 0; }
  virtual bool RoutineTypeQuery(PaType* /*routineType*/) { return true; }
  virtual uint8_t CallFlagQuery(uintptr_t /*word*/) { return 0; }

  // Paths and names.
  virtual std::string IncludeDirectory(const std::string& path) {
    return path.empty() || path.back() == '/' ? path + "../inc" : path + "/../inc";
  }
  virtual std::string LibraryConfiguration(const std::string& /*name*/) { return ""; }
  virtual std::vector<std::string> LibraryNames(uint32_t /*number*/) { return {}; }
  // Whether a routine is entered other than by a call: the program's main routine and
  // interrupt and task routines. The answer reads the symbol objects, so it lives with them.
  virtual bool NeedsSpecialEntry(PaSymbol* symbol);
  virtual bool CheckAsmArgument(const char* /*text*/, PaType* /*type*/, PaSymbol* /*routine*/,
                                const DiSourceRange& /*range*/, bool /*flag*/) {
    return true;
  }
};
