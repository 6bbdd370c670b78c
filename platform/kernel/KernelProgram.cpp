// Types and symbols of the debugged program. The STM8 target's basic types are
// those of SDCC (int 16 bits, long 32, pointers 16). An SDCC ELF file carries its
// symbols in ".symtab" without C types: a C symbol "_name" gives the address,
// the debug records "G$name$..." (global variable), "F<module>$name$..." (file
// variable) and "XG$name$..." (end of a function) tell what it is. A variable's
// size runs to the next variable or the end of its section, and it is given the
// unsigned integer type of that size (an array of bytes above 4 bytes).
#include "platform/kernel/KernelProgram.h"

#include "platform/kernel/ElfSymbols.h"
#include "platform/kernel/KernelCallLock.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

namespace platform::kernel {

namespace {

// Scalar encodings: 1 to 9 the integers of at most 32 bits, even ones signed.
struct BasicType {
  const char* name;
  int32_t kind;
  int32_t size;
  int32_t encoding;
  bool isSigned;
};

const BasicType kBasicTypes[] = {
    {"void", kTypeVoid, 0, 0, false},
    {"unsigned char", kTypeInteger, 1, 1, false},
    {"signed char", kTypeInteger, 1, 2, true},
    {"unsigned short", kTypeInteger, 2, 3, false},
    {"short", kTypeInteger, 2, 4, true},
    {"unsigned int", kTypeInteger, 2, 5, false},
    {"int", kTypeInteger, 2, 6, true},
    {"unsigned long", kTypeInteger, 4, 7, false},
    {"long", kTypeInteger, 4, 8, true},
    {"char", kTypeInteger, 1, 9, false},
    {"unsigned long long", kTypeInteger, 8, 10, false},
    {"long long", kTypeInteger, 8, 11, true},
    {"float", kTypeFloat, 4, 12, true},
    {"double", kTypeFloat, 4, 13, true},
    {"_Bool", kTypeInteger, 1, 14, false},
};

// Other spellings of the basic types.
const std::pair<const char*, const char*> kSynonyms[] = {
    {"unsigned", "unsigned int"},       {"signed", "int"},
    {"signed int", "int"},              {"short int", "short"},
    {"unsigned short int", "unsigned short"}, {"signed short", "short"},
    {"long int", "long"},               {"unsigned long int", "unsigned long"},
    {"signed long", "long"},            {"long long int", "long long"},
    {"unsigned long long int", "unsigned long long"}, {"signed long long", "long long"},
    {"long double", "double"},
};

constexpr int32_t kProgramPointerSize = 2;
constexpr int32_t kPointerEncoding = 15;

// Which kinds a type of the given most derived kind may be viewed as.
bool KindIncludes(int32_t actual, int32_t asked) {
  if (actual == asked) return true;
  switch (asked) {
    case kTypeData:
      return actual != kTypeFunction;
    case kTypeScalar:
      return actual == kTypeInteger || actual == kTypeEnum || actual == kTypeFloat || actual == kTypeTarget ||
             actual == kTypePointer;
    case kTypeInteger:
      return actual == kTypeEnum;
    case kTypeAggregate:
      return actual == kTypeArray || actual == kTypeStruct || actual == kTypeUnion || actual == kTypeStructure;
    case kTypeStructure:
      return actual == kTypeStruct || actual == kTypeUnion;
    default:
      return false;
  }
}

bool SymbolKindIncludes(int32_t actual, int32_t asked) {
  if (asked == kSymbolAny || actual == asked) return true;
  if (asked == kSymbolVariable)
    return actual == kSymbolCVariable || actual == kSymbolAsmVariable || actual == kSymbolAsmLabel;
  if (asked == kSymbolConstant)
    return actual == kSymbolEnumConstant || actual == kSymbolFunction || actual == kSymbolAsmConstant;
  return false;
}

// The text between the first and the second "$" of a debug record after prefix.
constexpr uint8_t kElfObject = 1;    // STT_OBJECT
constexpr uint8_t kElfFunction = 2;  // STT_FUNC

std::string RecordName(const std::string& name, std::size_t start) {
  std::size_t end = name.find('$', start);
  return name.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

ProgramTables::ProgramTables() { Clear(); }

void ProgramTables::Clear() {
  types_.clear();
  symbols_.clear();
  lines_.clear();
  frames_ = {};
  info_ = {};
  warnings_.clear();
  sourceFolder_.clear();
  for (const BasicType& basic : kBasicTypes) AddType({basic.kind, basic.name, basic.size, basic.encoding, basic.isSigned, 0, 0});
  functionType_ = AddType({kTypeFunction, "", 0, 0, false, FindBasicType("int"), 0});
}

int32_t ProgramTables::AddType(TypeRecord record) {
  types_.push_back(std::move(record));
  return static_cast<int32_t>(types_.size());
}

const TypeRecord* ProgramTables::Type(int32_t handle) const {
  if (handle <= 0 || static_cast<std::size_t>(handle) > types_.size()) return nullptr;
  return &types_[static_cast<std::size_t>(handle) - 1];
}

int32_t ProgramTables::FindBasicType(const std::string& name) const {
  std::string canonical = name;
  for (auto [synonym, basic] : kSynonyms)
    if (name == synonym) canonical = basic;
  for (std::size_t i = 0; i < types_.size(); ++i)
    if (!types_[i].name.empty() && types_[i].name == canonical) return static_cast<int32_t>(i + 1);
  return 0;
}

int32_t ProgramTables::PointerTo(int32_t type) {
  if (!Type(type)) return 0;
  for (std::size_t i = 0; i < types_.size(); ++i)
    if (types_[i].kind == kTypePointer && types_[i].target == type) return static_cast<int32_t>(i + 1);
  return AddType({kTypePointer, "", kProgramPointerSize, kPointerEncoding, false, type, 0});
}

int32_t ProgramTables::ArrayOf(int32_t element, int32_t length) {
  const TypeRecord* e = Type(element);
  if (!e) return 0;
  for (std::size_t i = 0; i < types_.size(); ++i)
    if (types_[i].kind == kTypeArray && types_[i].target == element && types_[i].length == length)
      return static_cast<int32_t>(i + 1);
  return AddType({kTypeArray, "", e->size * length, 0, false, element, length});
}

int32_t ProgramTables::IntegerOfSize(int32_t size, bool isSigned) const {
  for (const char* name : {"char", "int", "long", "long long"}) {
    std::string spelled = isSigned ? (std::string(name) == "char" ? "signed char" : name) : "unsigned " + std::string(name);
    int32_t type = FindBasicType(spelled);
    if (Type(type)->size == size) return type;
  }
  return 0;
}

bool ProgramTables::IsKind(int32_t type, int32_t kind) const {
  const TypeRecord* t = Type(type);
  return t && KindIncludes(t->kind, kind);
}

// C's spelling: the declarator grows around the place of the name, so that a
// pointer to an array reads "unsigned char (*)[16]".
std::string ProgramTables::Declaration(int32_t type, const std::string& inner) const {
  const TypeRecord* t = Type(type);
  if (!t) return "";
  switch (t->kind) {
    case kTypePointer: {
      const TypeRecord* target = Type(t->target);
      bool grouped = target && (target->kind == kTypeArray || target->kind == kTypeFunction);
      return Declaration(t->target, grouped ? "(*" + inner + ")" : "*" + inner);
    }
    case kTypeArray:
      return Declaration(t->target, inner + "[" + std::to_string(t->length) + "]");
    case kTypeFunction:
      return Declaration(t->target, inner + "()");
    default:
      return inner.empty() ? t->name : t->name + " " + inner;
  }
}

std::string ProgramTables::TypeText(int32_t type) const { return Declaration(type, ""); }

int32_t ProgramTables::ParseTypeName(const std::string& text) {
  std::string words;
  int pointers = 0;
  std::string word;
  auto flush = [&] {
    if (word.empty()) return;
    words += (words.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : text) {
    if (c == '*') {
      flush();
      ++pointers;
    } else if (c == ' ' || c == '\t') {
      flush();
    } else if (pointers > 0) {
      return 0;  // nothing may follow the pointer stars
    } else {
      word += c;
    }
  }
  flush();
  int32_t type = FindBasicType(words);
  while (type && pointers-- > 0) type = PointerTo(type);
  return type;
}

bool ProgramTables::LoadElf(const std::string& path, std::string& error) {
  std::optional<ElfImage> image = ReadElfFile(path, error);
  if (!image) return false;
  // A driver's worker may be reading the tables of the program loaded before.
  const KernelSerialized serialized;
  Clear();
  warnings_ = std::move(image->warnings);
  std::string linesError;
  if (std::optional<std::vector<LineRow>> lines = ReadDwarfLines(image->debugLine, image->bigEndian, linesError))
    lines_ = std::move(*lines);
  else
    warnings_.push_back(linesError + ": no source lines");
  constexpr int kElfAddressSize = 4;
  std::string debugError;
  if (auto found = image->debugSections.find(".debug_frame"); found != image->debugSections.end()) {
    if (std::optional<CallFrameTable> frames = ReadDwarfFrames(found->second, image->bigEndian, kElfAddressSize, debugError))
      frames_ = std::move(*frames);
    else
      warnings_.push_back(debugError + ": no call frames");
  }
  if (image->debugSections.count(".debug_info")) {
    if (std::optional<DebugInfo> info = ReadDwarfInfo(image->debugSections, image->bigEndian, debugError))
      info_ = std::move(*info);
    else
      warnings_.push_back(debugError + ": no variables or types");
  }
  std::size_t slash = path.find_last_of('/');
  sourceFolder_ = slash == std::string::npos ? std::string(".") : path.substr(0, slash);

  // What the debug records say of each C name.
  std::set<std::string> functions, globals;
  std::map<std::string, std::pair<std::string, uint64_t>> fileVariables;  // name -> module, address
  std::map<std::string, uint64_t> functionEnds;
  std::map<std::string, uint64_t> cSymbols;
  // A compiler that types and sizes its symbols says which are functions and where they
  // end (one that marks every symbol a function of size 0 says nothing).
  auto typed = [&](const std::string& name, const ElfSymbol& s) {
    if (s.type != kElfFunction || !s.size) return;
    functions.insert(name);
    functionEnds.emplace(name, s.value + s.size - 1);
  };
  for (const ElfSymbol& s : image->symbols) {
    const std::string& n = s.name;
    if (n.rfind("G$", 0) == 0) {
      globals.insert(RecordName(n, 2));
    } else if (n.rfind("XG$", 0) == 0 || n.rfind("XF", 0) == 0) {
      std::size_t start = n.find('$') + 1;
      std::string name = RecordName(n, start);
      functions.insert(name);
      functionEnds[name] = s.value;
    } else if (n.rfind("F", 0) == 0 && n.find('$') != std::string::npos) {
      std::size_t dollar = n.find('$');
      fileVariables[RecordName(n, dollar + 1)] = {n.substr(1, dollar - 1), s.value};
    } else if (n.size() > 1 && n[0] == '_' && n.find('$') == std::string::npos) {
      cSymbols[n.substr(1)] = s.value;
      typed(n.substr(1), s);
    }
  }

  // Section bounds end a variable that no other variable follows.
  auto sectionEnd = [&](uint64_t address) {
    for (const ElfSection& section : image->sections)
      if (section.size && address >= section.address && address < section.address + section.size)
        return section.address + section.size;
    return address + 1;
  };
  std::vector<uint64_t> variableStarts;
  for (const auto& [name, address] : cSymbols)
    if (!functions.count(name)) variableStarts.push_back(address);
  for (const auto& [name, place] : fileVariables) variableStarts.push_back(place.second);
  std::sort(variableStarts.begin(), variableStarts.end());
  auto variableSize = [&](uint64_t address) {
    uint64_t end = sectionEnd(address);
    auto next = std::upper_bound(variableStarts.begin(), variableStarts.end(), address);
    if (next != variableStarts.end()) end = std::min(end, *next);
    return end - address;
  };
  // A variable typed by its size alone, except one the debug information calls a
  // floating-point base type (an integer type would let it pass for one) or a signed one.
  auto variableType = [&](const std::string& name, uint64_t size) {
    bool isSigned = false;
    if (const DwarfVariable* v = info_.Global(name))
      if (const DwarfType* t = info_.Type(info_.Strip(v->type)); t && t->kind == DwarfTypeKind::Base) {
        if (t->encoding == kAteFloat)
          return FindBasicType(t->name == "double" ? "double" : "float");
        isSigned = t->encoding == kAteSigned || t->encoding == kAteSignedChar;
      }
    int32_t integer = size <= 4 ? IntegerOfSize(static_cast<int32_t>(size), isSigned) : 0;
    return integer ? integer : ArrayOf(FindBasicType("unsigned char"), static_cast<int32_t>(size));
  };

  for (const auto& [name, address] : cSymbols) {
    SymbolRecord symbol{name, name, "_" + name, kSymbolCVariable, {0, 0, address}, 0, 0, false, false};
    if (functions.count(name)) {
      symbol.kind = kSymbolFunction;
      symbol.type = functionType_;
      auto end = functionEnds.find(name);
      symbol.size = end != functionEnds.end() && end->second >= address ? end->second - address + 1 : 1;
    } else {
      symbol.size = variableSize(address);
      symbol.type = variableType(name, symbol.size);
    }
    symbols_.push_back(std::move(symbol));
  }
  for (const auto& [name, place] : fileVariables) {
    if (cSymbols.count(name)) continue;
    uint64_t size = variableSize(place.second);
    symbols_.push_back({name, place.first + "::" + name, "F" + place.first + "$" + name, kSymbolCVariable,
                        {0, 0, place.second}, size, variableType(name, size), true, false});
  }
  // An image whose objects carry the plain C names (a module's own ones behind "??") and their
  // sizes: the data and functions it names that the conventions above did not.
  for (const ElfSymbol& s : image->symbols) {
    if ((s.type != kElfObject && s.type != kElfFunction) || s.size == 0) continue;
    const bool own = s.name.rfind("??", 0) == 0;
    const std::string name = own ? s.name.substr(2) : s.name;
    if (name.empty() || name.find_first_of("$.?") != std::string::npos || FindSymbol(name, kSymbolAny)) continue;
    SymbolRecord symbol{name, name, s.name, kSymbolCVariable, {0, 0, s.value}, s.size, 0, own, false};
    if (s.type == kElfFunction) {
      symbol.kind = kSymbolFunction;
      symbol.type = functionType_;
    } else {
      symbol.type = variableType(name, s.size);
    }
    symbols_.push_back(std::move(symbol));
  }
  // Functions and variables the debug information names and the symbol table does not
  // (static functions, or every one in a program without .symtab).
  for (const DwarfFunction& f : info_.Functions()) {
    if (f.name.empty() || f.high <= f.low || FindSymbol(f.name, kSymbolAny)) continue;
    symbols_.push_back({f.name, f.name, f.name, kSymbolFunction, {0, 0, f.low}, f.high - f.low, functionType_, true,
                        false});
  }
  constexpr uint8_t kOpAddr = 0x03;
  for (const DwarfVariable& v : info_.Globals()) {
    const DwarfExpression& at = v.location.expression;
    const uint64_t size = info_.SizeOf(v.type);
    if (v.location.isList || at.size() != 5 || at[0] != kOpAddr || !size || FindSymbol(v.name, kSymbolAny)) continue;
    const uint64_t address = image->bigEndian ? uint64_t{at[1]} << 24 | at[2] << 16 | at[3] << 8 | at[4]
                                              : uint64_t{at[4]} << 24 | at[3] << 16 | at[2] << 8 | at[1];
    symbols_.push_back({v.name, v.name, v.name, kSymbolCVariable, {0, 0, address}, size, variableType(v.name, size), false,
                        false});
  }
  // What a lost symbol table leaves is said where the debug information stood in.
  const std::string lost = ": no symbols";
  for (std::string& warning : warnings_)
    if (!info_.Empty() && warning.ends_with(lost) && warning.find(".symtab") != std::string::npos)
      warning.replace(warning.size() - lost.size(), lost.size(), ": symbols from the debug information only");
  // Section markers: the assembler's "s_AREA" (its start) and "l_AREA" (its length), the
  // linker's "SECTION$$Base" and "SECTION$$Limit" (its bounds) and "SECTION$$Length".
  for (const ElfSymbol& s : image->symbols) {
    const bool assembler = s.name.find('$') == std::string::npos;
    const bool start = assembler ? s.name.rfind("s_", 0) == 0 : s.name.ends_with("$$Base") || s.name.ends_with("$$Limit");
    const bool length = assembler ? s.name.rfind("l_", 0) == 0 : s.name.ends_with("$$Length");
    if (start || length)
      symbols_.push_back({s.name, s.name, s.name, start ? kSymbolAsmLabel : kSymbolAsmConstant, {0, 0, s.value}, 0,
                          start ? 0 : FindBasicType("unsigned int"), false, true});
  }
  return true;
}

int32_t ProgramTables::AddSymbol(SymbolRecord symbol) {
  symbols_.push_back(std::move(symbol));
  return static_cast<int32_t>(symbols_.size());
}

const SymbolRecord* ProgramTables::Symbol(int32_t handle) const {
  if (handle <= 0 || static_cast<std::size_t>(handle) > symbols_.size()) return nullptr;
  return &symbols_[static_cast<std::size_t>(handle) - 1];
}

bool ProgramTables::IsSymbolKind(int32_t handle, int32_t kind) const {
  const SymbolRecord* s = Symbol(handle);
  return s && SymbolKindIncludes(s->kind, kind);
}

int32_t ProgramTables::FindSymbol(const std::string& name, int32_t kind) const {
  auto find = [&](std::string_view wanted) -> int32_t {
    for (std::size_t i = 0; i < symbols_.size(); ++i)
      if (symbols_[i].name == wanted && SymbolKindIncludes(symbols_[i].kind, kind)) return static_cast<int32_t>(i + 1);
    return 0;
  };
  if (int32_t found = find(name)) return found;
  // The object file's spelling of a C name, with the compiler's leading underscore.
  return name.size() > 1 && name[0] == '_' ? find(std::string_view(name).substr(1)) : 0;
}

std::vector<int32_t> ProgramTables::SymbolsOfKind(int32_t kind, const std::string* name) const {
  std::vector<int32_t> found;
  for (std::size_t i = 0; i < symbols_.size(); ++i)
    if (SymbolKindIncludes(symbols_[i].kind, kind) && (!name || symbols_[i].name == *name))
      found.push_back(static_cast<int32_t>(i + 1));
  return found;
}

std::vector<int32_t> ProgramTables::SymbolsAt(const DkKernelLocation& at) const {
  std::vector<int32_t> found;
  for (std::size_t i = 0; i < symbols_.size(); ++i)
    if (symbols_[i].kind != kSymbolAsmConstant && symbols_[i].location.zone == at.zone &&
        symbols_[i].location.address == at.address)
      found.push_back(static_cast<int32_t>(i + 1));
  return found;
}

// The innermost: a label whose size only its section bounds (a start-up entry) covers the
// functions after it, and the place is named after the one it is in; of two at one place,
// the function over a label (an interrupt vector's alias).
int32_t ProgramTables::SymbolCovering(const DkKernelLocation& at) const {
  int32_t best = 0;
  for (std::size_t i = 0; i < symbols_.size(); ++i) {
    const SymbolRecord& s = symbols_[i];
    if (s.kind == kSymbolAsmConstant || s.location.zone != at.zone) continue;
    if (at.address < s.location.address || at.address - s.location.address >= std::max<uint64_t>(s.size, 1)) continue;
    const SymbolRecord* b = best ? &symbols_[best - 1] : nullptr;
    const auto rank = [](const SymbolRecord& r) { return std::tuple(r.location.address, r.kind == kSymbolFunction); };
    if (!b || rank(s) > rank(*b)) best = static_cast<int32_t>(i + 1);
  }
  return best;
}

}  // namespace platform::kernel
