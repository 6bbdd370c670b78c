// Reading ".debug_info": each unit's abbreviations, then its entries walked in order with
// a stack of the open parents (no recursion: a deep nest of blocks costs heap, not stack).
// References to types are resolved when every unit has been read, since a producer may
// keep its types in a unit of their own.
#include "platform/kernel/DwarfInfo.h"

#include "platform/kernel/DwarfCursor.h"

#include <algorithm>
#include <functional>

namespace platform::kernel {

namespace {

// Turns the debug sections into the tables of a DebugInfo and answers lookups on them.
// ReadDwarfInfo lends the three vectors of a new DebugInfo to an InfoReader, whose ReadAll takes
// each unit's header, its abbreviation table and then its entries, appending types, globals and
// functions. A type is referred to by its index in types_, with -1 for void or unknown; references
// between entries become indexes through queued fixups that Resolve runs after the last unit.
// Lookups scan the vectors, and PointerTo and BaseType may append to types_, so indexes stay good
// while pointers into it may not.
enum InfoTag : uint64_t {
  kTagArray = 0x01,
  kTagEnumeration = 0x04,
  kTagParameter = 0x05,
  kTagLexicalBlock = 0x0B,
  kTagMember = 0x0D,
  kTagPointer = 0x0F,
  kTagCompileUnit = 0x11,
  kTagStructure = 0x13,
  kTagSubroutineType = 0x15,
  kTagTypedef = 0x16,
  kTagUnion = 0x17,
  kTagSubrange = 0x21,
  kTagBase = 0x24,
  kTagConst = 0x26,
  kTagEnumerator = 0x28,
  kTagSubprogram = 0x2E,
  kTagVariable = 0x34,
  kTagVolatile = 0x35,
};

// ReadEntry keeps the values of these attributes only. Others are still read through ReadForm,
// because an entry has no length of its own and the next value starts where the last one ends.
enum InfoAttribute : uint64_t {
  kAtLocation = 0x02,
  kAtName = 0x03,
  kAtByteSize = 0x0B,
  kAtLowPc = 0x11,
  kAtHighPc = 0x12,
  kAtConstValue = 0x1C,
  kAtUpperBound = 0x2F,
  kAtCount = 0x37,
  kAtMemberLocation = 0x38,
  kAtEncoding = 0x3E,
  kAtFrameBase = 0x40,
  kAtType = 0x49,
};

// The form fixes how many bytes a value takes. ReadForm throws on one not listed here, since
// without its size the rest of the unit could not be located.
enum InfoForm : uint64_t {
  kFormAddr = 0x01,
  kFormBlock2 = 0x03,
  kFormBlock4 = 0x04,
  kFormData2 = 0x05,
  kFormData4 = 0x06,
  kFormData8 = 0x07,
  kFormString = 0x08,
  kFormBlock = 0x09,
  kFormBlock1 = 0x0A,
  kFormData1 = 0x0B,
  kFormFlag = 0x0C,
  kFormSdata = 0x0D,
  kFormStrp = 0x0E,
  kFormUdata = 0x0F,
  kFormRefAddr = 0x10,
  kFormRef1 = 0x11,
  kFormRef2 = 0x12,
  kFormRef4 = 0x13,
  kFormRef8 = 0x14,
  kFormRefUdata = 0x15,
  kFormIndirect = 0x16,
  kFormSecOffset = 0x17,
  kFormExprloc = 0x18,
  kFormFlagPresent = 0x19,
  kFormRefSig8 = 0x20,
};

constexpr uint8_t kOpPlusUconst = 0x23;
// A data pointer without a stated size: the target's are 16 bits, whatever address size
// the units give (that of the ELF file).
constexpr uint64_t kPointerSize = 2;

// The layout shared by the entries with one code: their tag, whether children follow, and the
// attribute and form pairs in the order their values stand in the entry.
struct Abbreviation {
  uint64_t tag;
  bool children;
  std::vector<std::pair<uint64_t, uint64_t>> attributes;
};

// Decides what a value may be used as: ReadEntry takes a type only from a Reference, and Location
// takes a Block as an expression but a number as an offset.
enum class FormClass { Number, Block, Text, Reference };

struct FormValue {
  FormClass kind = FormClass::Number;
  uint64_t number = 0;
  uint64_t begin = 0, end = 0;  // a block's bytes
  std::string text;
  // Tells two meanings of a high pc apart: an address is the end itself, a plain number counts
  // from the low pc.
  bool isAddress = false;
  bool isSigned = false;
};

// The attributes of one entry that the reader keeps.
struct InfoEntry {
  std::string name;
  // Empty means the attribute was absent, which is not the same as 0: a function at address 0 has
  // a lowPc, a mere declaration has none.
  std::optional<uint64_t> type, byteSize, encoding, upperBound, count, lowPc, memberOffset, constValue;
  std::optional<FormValue> highPc, location, frameBase, memberLocation;
};

struct InfoUnit {
  uint64_t offset;
  int version;
  int addressSize;
  // Start address that location list entries are relative to; 0 until the compile unit entry has
  // been read.
  uint64_t base = 0;
};

// Holds references to the caller's vectors and pointers into its section map, so both must outlive
// the reader. The fixups capture `this`, so it must not be moved or copied between queuing them
// and Resolve.
class InfoReader {
public:
  InfoReader(const std::map<std::string, std::vector<uint8_t>>& sections, bool big, std::vector<DwarfType>& types,
             std::vector<DwarfVariable>& globals, std::vector<DwarfFunction>& functions)
      : big_(big), types_(types), globals_(globals), functions_(functions) {
    // A missing section reads as an empty one, so a program without .debug_info gives empty tables
    // and no error. The stated return type matters: without it the lambda would return a copy and
    // the pointers below would dangle.
    auto section = [&](const char* name) -> const std::vector<uint8_t>& {
      auto found = sections.find(name);
      return found == sections.end() ? empty_ : found->second;
    };
    info_ = &section(".debug_info");
    abbrev_ = &section(".debug_abbrev");
    loc_ = &section(".debug_loc");
    str_ = &section(".debug_str");
  }

  void ReadAll() {
    DwarfCursor units(*info_, 0, info_->size(), big_);
    while (!units.AtEnd()) {
      const uint64_t start = units.Offset();
      const uint64_t length = units.Unsigned(4);
      // Values from 0xFFFFFFF0 up are not lengths; 0xFFFFFFFF announces the 64-bit format, whose
      // offsets take 8 bytes instead of the 4 read here and in ReadForm.
      if (length >= 0xFFFFFFF0) throw DwarfMalformed("64-bit units are not read");
      // The unit gets a cursor that ends where it ends, while `units` steps on to the next. The
      // length counts from the byte after itself.
      DwarfCursor in(*info_, units.Offset(), units.Offset() + length, big_);
      units.Skip(length);
      // The unit's offset is that of its length field, not of the version, because references
      // inside the unit count from there.
      InfoUnit unit{start, static_cast<int>(in.Unsigned(2)), 4};
      if (unit.version < 2 || unit.version > 4)
        throw DwarfMalformed("unit version " + std::to_string(unit.version) + " is not read");
      const uint64_t abbreviations = in.Unsigned(4);
      unit.addressSize = static_cast<int>(in.Unsigned(1));
      // Location shifts by 8 times this size, so other sizes must be refused before any entry is
      // read.
      if (unit.addressSize != 2 && unit.addressSize != 4 && unit.addressSize != 8)
        throw DwarfMalformed("address size " + std::to_string(unit.addressSize));
      ReadUnit(in, unit, ReadAbbreviations(abbreviations));
    }
    Resolve();
  }

private:
  // Reads the table that starts at `offset`, one declaration after another until code 0. Within a
  // declaration, the pair 0, 0 ends the attributes. Units may name different tables, in which the
  // same code means different things, so a table serves only the unit it was read for.
  std::map<uint64_t, Abbreviation> ReadAbbreviations(uint64_t offset) {
    if (offset > abbrev_->size()) throw DwarfMalformed("abbreviations lie outside .debug_abbrev");
    DwarfCursor in(*abbrev_, offset, abbrev_->size(), big_);
    std::map<uint64_t, Abbreviation> table;
    for (uint64_t code; (code = in.Uleb()) != 0;) {
      Abbreviation& a = table[code];
      a.tag = in.Uleb();
      a.children = in.Unsigned(1) != 0;
      for (;;) {
        const uint64_t attribute = in.Uleb(), form = in.Uleb();
        if (!attribute && !form) break;
        a.attributes.emplace_back(attribute, form);
      }
    }
    return table;
  }

  // Reads one value and leaves the cursor just behind it, whether or not the caller wants the
  // value. Names are copied out as text; blocks are only marked by their offsets in .debug_info.
  FormValue ReadForm(DwarfCursor& in, uint64_t form, const InfoUnit& unit) {
    FormValue v;
    auto block = [&](uint64_t size) {
      v.kind = FormClass::Block;
      v.begin = in.Offset();
      in.Skip(size);
      v.end = in.Offset();
    };
    // Makes a unit-relative reference an offset in the section, the key that typeAt_ uses: 0x2B in
    // a unit at 0x100 becomes 0x12B.
    auto reference = [&](uint64_t relative) {
      v.kind = FormClass::Reference;
      v.number = unit.offset + relative;
    };
    switch (form) {
      case kFormAddr:
        v.number = in.Unsigned(unit.addressSize);
        v.isAddress = true;
        break;
      case kFormData1:
      case kFormFlag: v.number = in.Unsigned(1); break;
      case kFormData2: v.number = in.Unsigned(2); break;
      case kFormData4:
      case kFormSecOffset: v.number = in.Unsigned(4); break;
      case kFormData8: v.number = in.Unsigned(8); break;
      case kFormSdata:
        v.number = static_cast<uint64_t>(in.Sleb());
        v.isSigned = true;
        break;
      case kFormUdata: v.number = in.Uleb(); break;
      // Takes no bytes from the entry: that the attribute is listed is its value.
      case kFormFlagPresent: v.number = 1; break;
      case kFormString:
        v.kind = FormClass::Text;
        v.text = in.Text();
        break;
      case kFormStrp: {
        const uint64_t at = in.Unsigned(4);
        if (at >= str_->size()) throw DwarfMalformed("a name lies outside .debug_str");
        DwarfCursor text(*str_, at, str_->size(), big_);
        v.kind = FormClass::Text;
        v.text = text.Text();
        break;
      }
      case kFormBlock1: block(in.Unsigned(1)); break;
      case kFormBlock2: block(in.Unsigned(2)); break;
      case kFormBlock4: block(in.Unsigned(4)); break;
      case kFormBlock:
      case kFormExprloc: block(in.Uleb()); break;
      case kFormRef1: reference(in.Unsigned(1)); break;
      case kFormRef2: reference(in.Unsigned(2)); break;
      case kFormRef4: reference(in.Unsigned(4)); break;
      case kFormRef8: reference(in.Unsigned(8)); break;
      case kFormRefUdata: reference(in.Uleb()); break;
      case kFormRefAddr:
        v.kind = FormClass::Reference;
        // DWARF 2 gives this form the size of an address, later versions that of an offset. It
        // already counts from the start of the section, so unit.offset is not added.
        v.number = in.Unsigned(unit.version == 2 ? unit.addressSize : 4);
        break;
      // The signature is stepped over and the value stays a Number, so ReadEntry leaves the
      // entry's type unset.
      case kFormRefSig8: in.Skip(8); break;
      // The real form stands in the entry itself, ahead of the value.
      case kFormIndirect: return ReadForm(in, in.Uleb(), unit);
      default: throw DwarfMalformed("unknown attribute form " + std::to_string(form));
    }
    return v;
  }

  DwarfExpression Bytes(const FormValue& v) const {
    return DwarfExpression(info_->begin() + static_cast<std::ptrdiff_t>(v.begin),
                           info_->begin() + static_cast<std::ptrdiff_t>(v.end));
  }

  // A block is the expression itself; a number is where its list starts in .debug_loc.
  DwarfLocation Location(const FormValue& v, const InfoUnit& unit) const {
    DwarfLocation location;
    location.present = true;
    if (v.kind == FormClass::Block) {
      location.expression = Bytes(v);
      return location;
    }
    location.isList = true;
    if (v.number >= loc_->size()) throw DwarfMalformed("a location list lies outside .debug_loc");
    DwarfCursor in(*loc_, v.number, loc_->size(), big_);
    // The all-ones address of this size, 0xFFFFFFFF for 4 bytes. Size 8 is apart because shifting
    // a 64-bit value by 64 is undefined.
    const uint64_t all = unit.addressSize == 8 ? UINT64_MAX : (uint64_t{1} << (8 * unit.addressSize)) - 1;
    uint64_t base = unit.base;
    for (;;) {
      const uint64_t begin = in.Unsigned(unit.addressSize), end = in.Unsigned(unit.addressSize);
      if (!begin && !end) break;
      // An all-ones begin marks no range: its second word is the new base for the entries that
      // follow, and no expression comes after it.
      if (begin == all) {
        base = end;
        continue;
      }
      const uint64_t size = in.Unsigned(2);
      const uint64_t at = in.Offset();
      in.Skip(size);
      // Bounds are stored as absolute addresses: the pair 0x10, 0x20 with base 0x1000 becomes
      // [0x1010, 0x1020).
      location.ranges.push_back({base + begin, base + end,
                                 DwarfExpression(loc_->begin() + static_cast<std::ptrdiff_t>(at),
                                                 loc_->begin() + static_cast<std::ptrdiff_t>(at + size))});
    }
    return location;
  }

  // A member's offset is a constant, or an expression of one DW_OP_plus_uconst.
  uint64_t MemberOffset(const FormValue& v) const {
    if (v.kind != FormClass::Block) return v.number;
    DwarfCursor in(*info_, v.begin, v.end, big_);
    // An empty expression adds nothing to the address of the struct.
    if (in.AtEnd()) return 0;
    if (in.Unsigned(1) != kOpPlusUconst) throw DwarfMalformed("a member offset that is not a constant");
    // The operand of the bytes 0x23 0x84 0x01 is 4 + (1 << 7) = 132.
    return in.Uleb();
  }

  // Walks the abbreviation's pairs in step with the entry's bytes. Blocks and high pc keep their
  // whole FormValue, since their meaning depends on the form and, for location lists, on the
  // unit's base.
  InfoEntry ReadEntry(DwarfCursor& in, const Abbreviation& a, const InfoUnit& unit) {
    InfoEntry e;
    for (auto [attribute, form] : a.attributes) {
      FormValue v = ReadForm(in, form, unit);
      switch (attribute) {
        case kAtName: e.name = v.text; break;
        case kAtType:
          if (v.kind == FormClass::Reference) e.type = v.number;
          break;
        case kAtByteSize: e.byteSize = v.number; break;
        case kAtEncoding: e.encoding = v.number; break;
        case kAtUpperBound: e.upperBound = v.number; break;
        case kAtCount: e.count = v.number; break;
        case kAtLowPc: e.lowPc = v.number; break;
        case kAtHighPc: e.highPc = v; break;
        case kAtConstValue: e.constValue = v.number; break;
        case kAtLocation: e.location = v; break;
        case kAtFrameBase: e.frameBase = v; break;
        case kAtMemberLocation: e.memberLocation = v; break;
        default: break;
      }
    }
    return e;
  }

  // Appends a type and records its entry's offset, so that references from any unit can find it.
  // Without a byte size the size is 0, which SizeOf and the pointer case in ReadUnit treat as not
  // stated.
  int32_t NewType(DwarfTypeKind kind, uint64_t offset, const InfoEntry& e) {
    DwarfType type;
    type.kind = kind;
    type.name = e.name;
    type.size = e.byteSize.value_or(0);
    type.encoding = static_cast<uint8_t>(e.encoding.value_or(0));
    types_.push_back(std::move(type));
    const auto index = static_cast<int32_t>(types_.size() - 1);
    typeAt_[offset] = index;
    // The entry referred to may come later or in another unit, so the lookup waits for Resolve. It
    // captures an index because types_ may reallocate as it grows.
    if (e.type) fixups_.push_back([this, index, ref = *e.type] { types_[index].target = TypeOf(ref); });
    return index;
  }

  // The type stays -1 here; the caller queues its fixup once the variable has its place in a list.
  // Without a location attribute, location.present stays false.
  DwarfVariable Variable(const InfoEntry& e, bool parameter, const InfoUnit& unit) {
    DwarfVariable v{e.name, -1, parameter, {}};
    if (e.location) v.location = Location(*e.location, unit);
    return v;
  }

  // Walks one unit's entries, which are stored flat: an entry with children is followed by them
  // and then by a 0 code. The unit is not const because its compile unit entry sets the base that
  // later location lists need.
  void ReadUnit(DwarfCursor& in, InfoUnit& unit, const std::map<uint64_t, Abbreviation>& abbreviations) {
    // The open parents: their tag and what they made (a type, a function), -1 for none.
    struct Open {
      uint64_t tag;
      int32_t index;
    };
    std::vector<Open> open;
    while (!in.AtEnd()) {
      // Taken before the code is read, since references point at the first byte of an entry.
      const uint64_t offset = in.Offset();
      const uint64_t code = in.Uleb();
      if (code == 0) {
        // A 0 code closes the innermost parent; with none open it is padding and is passed over.
        if (!open.empty()) open.pop_back();
        continue;
      }
      auto found = abbreviations.find(code);
      if (found == abbreviations.end()) throw DwarfMalformed("an entry names an unknown abbreviation");
      const Abbreviation& a = found->second;
      const InfoEntry e = ReadEntry(in, a, unit);
      const Open parent = open.empty() ? Open{0, -1} : open.back();
      // The function whose parameters and locals the entry is one of: blocks nest inside.
      int32_t function = -1;
      // Searches from the innermost parent outwards, so a variable two blocks deep still reaches
      // its function. Subprograms that made no function have index -1 and do not stop the search.
      for (auto it = open.rbegin(); it != open.rend() && function < 0; ++it)
        if (it->tag == kTagSubprogram) function = it->index;
      int32_t made = -1;
      switch (a.tag) {
        case kTagCompileUnit: unit.base = e.lowPc.value_or(0); break;
        case kTagBase: made = NewType(DwarfTypeKind::Base, offset, e); break;
        case kTagPointer:
          made = NewType(DwarfTypeKind::Pointer, offset, e);
          if (!e.byteSize) types_[made].size = kPointerSize;
          break;
        case kTagStructure: made = NewType(DwarfTypeKind::Struct, offset, e); break;
        case kTagUnion: made = NewType(DwarfTypeKind::Union, offset, e); break;
        case kTagArray: made = NewType(DwarfTypeKind::Array, offset, e); break;
        case kTagEnumeration: made = NewType(DwarfTypeKind::Enum, offset, e); break;
        case kTagTypedef: made = NewType(DwarfTypeKind::Typedef, offset, e); break;
        case kTagSubroutineType: made = NewType(DwarfTypeKind::Function, offset, e); break;
        case kTagConst:
        case kTagVolatile:
          made = NewType(DwarfTypeKind::Qualified, offset, e);
          types_[made].qualifier = a.tag == kTagConst ? "const" : "volatile";
          break;
        case kTagMember:
          if (parent.index >= 0 && (parent.tag == kTagStructure || parent.tag == kTagUnion)) {
            // This reference holds only while nothing is appended to types_; the fixup below
            // therefore goes by the indexes of the owner and the member.
            DwarfType& owner = types_[parent.index];
            // A member without a location, as is usual in a union, lies at offset 0.
            owner.members.push_back({e.name, -1, e.memberLocation ? MemberOffset(*e.memberLocation) : 0});
            if (e.type)
              fixups_.push_back([this, owner = parent.index, m = owner.members.size() - 1, ref = *e.type] {
                types_[owner].members[m].type = TypeOf(ref);
              });
          }
          break;
        case kTagSubrange:
          // Each subrange adds one dimension, in file order. A count is taken as it is, an upper
          // bound of 2 means 3 elements, and with neither the dimension is 0.
          if (parent.index >= 0 && parent.tag == kTagArray)
            types_[parent.index].counts.push_back(e.count ? *e.count : e.upperBound ? *e.upperBound + 1 : 0);
          break;
        case kTagEnumerator:
          if (parent.index >= 0 && parent.tag == kTagEnumeration)
            types_[parent.index].enumerators.emplace_back(e.name, static_cast<int64_t>(e.constValue.value_or(0)));
          break;
        case kTagSubprogram: {
          // Without a low pc there is no code, as in a declaration. `made` stays -1, and the
          // parameters directly below are then dropped too.
          if (!e.lowPc) break;
          DwarfFunction f;
          f.name = e.name;
          f.low = f.high = *e.lowPc;
          // With low pc 0x100, an address 0x120 and a plain number 0x20 both end the function at
          // 0x120. Without a high pc the range is empty and FunctionAt never returns it.
          if (e.highPc) f.high = e.highPc->isAddress ? e.highPc->number : *e.lowPc + e.highPc->number;
          if (e.frameBase) f.frameBase = Location(*e.frameBase, unit);
          functions_.push_back(std::move(f));
          made = static_cast<int32_t>(functions_.size() - 1);
          if (e.type) fixups_.push_back([this, made, ref = *e.type] { functions_[made].returnType = TypeOf(ref); });
          break;
        }
        case kTagParameter:
        case kTagVariable: {
          if (e.name.empty()) break;
          const bool inFunction = function >= 0;
          if (!inFunction && parent.tag == kTagSubprogram) break;  // a function without code
          // A static local also goes to its function's list, not to globals_.
          std::vector<DwarfVariable>& list = inFunction ? functions_[function].variables : globals_;
          list.push_back(Variable(e, a.tag == kTagParameter, unit));
          if (e.type)
            fixups_.push_back([this, inFunction, function, v = list.size() - 1, ref = *e.type] {
              (inFunction ? functions_[function].variables : globals_)[v].type = TypeOf(ref);
            });
          break;
        }
        default: break;
      }
      // Pushed for every tag with children, even one that made nothing: each such entry has its
      // own closing 0 code, and leaving one out would make that code pop the wrong parent.
      if (a.children) open.push_back({a.tag, made});
    }
  }

  int32_t TypeOf(uint64_t offset) const {
    auto found = typeAt_.find(offset);
    return found == typeAt_.end() ? -1 : found->second;
  }

  // The order matters: fixups address functions and variables by the positions they had when
  // queued, so they must all run before anything is partitioned or sorted.
  void Resolve() {
    for (const auto& fix : fixups_) fix();
    // Parameters first: a producer may list a local before a later parameter.
    for (DwarfFunction& f : functions_)
      std::stable_partition(f.variables.begin(), f.variables.end(), [](const DwarfVariable& v) { return v.parameter; });
    // Stable, so functions that start at the same address keep their file order.
    std::stable_sort(functions_.begin(), functions_.end(),
                     [](const DwarfFunction& a, const DwarfFunction& b) { return a.low < b.low; });
  }

  bool big_;
  std::vector<uint8_t> empty_;
  const std::vector<uint8_t>* info_;
  const std::vector<uint8_t>* abbrev_;
  const std::vector<uint8_t>* loc_;
  const std::vector<uint8_t>* str_;
  std::vector<DwarfType>& types_;
  std::vector<DwarfVariable>& globals_;
  std::vector<DwarfFunction>& functions_;
  std::map<uint64_t, int32_t> typeAt_;
  std::vector<std::function<void()>> fixups_;
};

}  // namespace

// Null means no location at `pc`, either because none was given or because no range covers it. A
// single expression holds at every pc; in a list the first range that contains pc wins, with its
// end excluded.
const DwarfExpression* DwarfLocation::At(uint64_t pc) const {
  if (!present) return nullptr;
  if (!isList) return &expression;
  for (const Range& range : ranges)
    if (pc >= range.begin && pc < range.end) return &range.expression;
  return nullptr;
}

// Null for -1 and for any index outside the table. The pointer may dangle once PointerTo or
// BaseType appends a type.
const DwarfType* DebugInfo::Type(int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < types_.size() ? &types_[index] : nullptr;
}

int32_t DebugInfo::Strip(int32_t index) const {
  // A bound on the chain: a damaged file may make a typedef name itself.
  for (std::size_t hops = 0; hops <= types_.size(); ++hops) {
    // A chain without a loop passes each type at most once, so size + 1 rounds are enough to reach
    // its end, void included.
    const DwarfType* t = Type(index);
    if (!t || (t->kind != DwarfTypeKind::Typedef && t->kind != DwarfTypeKind::Qualified)) return index;
    index = t->target;
  }
  return -1;
}

// Typedefs and qualifiers are stripped first. Void and unknown indexes give 0.
uint64_t DebugInfo::SizeOf(int32_t index) const {
  const DwarfType* t = Type(Strip(index));
  if (!t) return 0;
  if (t->kind != DwarfTypeKind::Array || t->size) return t->size;
  // An array without a byte size: its element's size times its counts.
  uint64_t size = 0;
  if (const DwarfType* element = Type(Strip(t->target)); element && element->kind != DwarfTypeKind::Array)
    size = element->size;
  // With 2-byte elements and counts 3 and 4 this is 2 * 3 * 4 = 24; a dimension of 0 makes the
  // whole size 0.
  for (uint64_t count : t->counts) size *= count;
  return size;
}

// Walks from the outermost type inwards and puts each step in front of the suffix, so the
// innermost name comes first. A pointer to const int goes " *", " const *", "int const *"; a const
// pointer to int gives "int * const".
std::string DebugInfo::TypeName(int32_t index) const {
  std::string suffix;
  for (std::size_t hops = 0; hops <= types_.size(); ++hops) {
    const DwarfType* t = Type(index);
    if (!t) return "void" + suffix;
    switch (t->kind) {
      case DwarfTypeKind::Base:
      case DwarfTypeKind::Typedef: return t->name + suffix;
      case DwarfTypeKind::Struct: return "struct " + t->name + suffix;
      case DwarfTypeKind::Union: return "union " + t->name + suffix;
      case DwarfTypeKind::Enum: return "enum " + t->name + suffix;
      case DwarfTypeKind::Void: return "void" + suffix;
      case DwarfTypeKind::Function: return "function" + suffix;
      case DwarfTypeKind::Qualified: suffix = " " + t->qualifier + suffix; break;
      case DwarfTypeKind::Pointer: suffix = (suffix.empty() ? " *" : " *" + suffix); break;
      case DwarfTypeKind::Array:
        for (uint64_t count : t->counts) suffix += "[" + std::to_string(count) + "]";
        if (suffix[0] == '[') suffix = " " + suffix;
        break;
    }
    index = t->target;
  }
  return "?";
}

// Cuts trailing stars and spaces, finds the rest by its TypeName spelling, then climbs one pointer
// type per star. "struct pair **" needs "struct pair", a pointer to it and a pointer to that one
// in the table; if a level is missing the result is -1.
int32_t DebugInfo::ParseTypeName(const std::string& text) const {
  std::string base = text;
  int pointers = 0;
  while (!base.empty() && (base.back() == '*' || base.back() == ' ')) {
    pointers += base.back() == '*';
    base.pop_back();
  }
  int32_t found = -1;
  for (std::size_t i = 0; i < types_.size() && found < 0; ++i)
    if (TypeName(static_cast<int32_t>(i)) == base && types_[i].kind != DwarfTypeKind::Qualified)
      found = static_cast<int32_t>(i);
  if (found < 0 || pointers == 0) return found;
  // Pointers are looked up, not made: the tables stay as the program wrote them.
  for (; pointers > 0; --pointers) {
    int32_t pointer = -1;
    for (std::size_t i = 0; i < types_.size() && pointer < 0; ++i)
      if (types_[i].kind == DwarfTypeKind::Pointer && types_[i].target == found) pointer = static_cast<int32_t>(i);
    if (pointer < 0) return -1;
    found = pointer;
  }
  return found;
}

// Reuses the first pointer with this exact target, so repeated calls do not grow the table. A
// target of -1 stands for a pointer to void.
int32_t DebugInfo::PointerTo(int32_t target) {
  for (std::size_t i = 0; i < types_.size(); ++i)
    if (types_[i].kind == DwarfTypeKind::Pointer && types_[i].target == target) return static_cast<int32_t>(i);
  DwarfType pointer;
  pointer.kind = DwarfTypeKind::Pointer;
  pointer.size = kPointerSize;
  pointer.target = target;
  types_.push_back(std::move(pointer));
  return static_cast<int32_t>(types_.size() - 1);
}

// The name alone decides a match: a type the program already has keeps its own size and encoding,
// and the arguments count only when one is made.
int32_t DebugInfo::BaseType(const std::string& name, uint64_t size, uint8_t encoding) {
  for (std::size_t i = 0; i < types_.size(); ++i)
    if (types_[i].kind == DwarfTypeKind::Base && types_[i].name == name) return static_cast<int32_t>(i);
  DwarfType base;
  base.kind = DwarfTypeKind::Base;
  base.name = name;
  base.size = size;
  base.encoding = encoding;
  types_.push_back(std::move(base));
  return static_cast<int32_t>(types_.size() - 1);
}

// Functions are sorted by start, so where ranges overlap the one that starts first is returned.
const DwarfFunction* DebugInfo::FunctionAt(uint64_t pc) const {
  for (const DwarfFunction& f : functions_)
    if (pc >= f.low && pc < f.high) return &f;
  return nullptr;
}

// Entries without a location are passed over: an extern declaration in one unit must not hide the
// definition in another.
const DwarfVariable* DebugInfo::Global(const std::string& name) const {
  for (const DwarfVariable& v : globals_)
    if (v.name == name && v.location.present) return &v;
  return nullptr;
}

std::optional<DebugInfo> ReadDwarfInfo(const std::map<std::string, std::vector<uint8_t>>& sections, bool bigEndian,
                                       std::string& error) {
  DebugInfo info;
  try {
    // The reader fills `info` directly, so after an exception its tables may be half done and hold
    // unresolved types; the handler returns nothing rather than them.
    InfoReader(sections, bigEndian, info.types_, info.globals_, info.functions_).ReadAll();
  } catch (const DwarfMalformed& problem) {
    error = std::string(".debug_info: ") + problem.what();
    return std::nullopt;
  }
  return info;
}

}  // namespace platform::kernel
