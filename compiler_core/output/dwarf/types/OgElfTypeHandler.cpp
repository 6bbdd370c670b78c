// DWARF type entries. A type's record (its unit and entry reference) is made when it is first
// referenced; what it refers to is only looked up then, and the records met that way wait in
// a work list, so chains of typedefs, pointers and structures of any depth never deepen the
// call stack. Base types, pointers and qualified types are written as soon as their records
// come off the list; the other kinds are written only when a class visitor is at hand.
#include "compiler_core/output/dwarf/types/OgElfTypeHandler.h"

#include "compiler_core/output/dwarf/types/OgBasesWithoutFields.h"
#include "compiler_core/output/encoding/ByteVector.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/parser/tqf_specific/objects/PaClassMembers.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeCompare.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

using Entry = ElfDebugInfoWriter::Entry;

enum Tag : uint32_t {
  kTagArray = 0x01, kTagClass = 0x02, kTagEnumeration = 0x04, kTagParameter = 0x05, kTagMember = 0x0d,
  kTagPointer = 0x0f, kTagReference = 0x10, kTagStructure = 0x13, kTagSubroutine = 0x15, kTagTypedef = 0x16,
  kTagUnion = 0x17, kTagUnspecifiedParameters = 0x18, kTagInheritance = 0x1c, kTagPtrToMember = 0x1f,
  kTagSubrange = 0x21,
  kTagBase = 0x24, kTagConst = 0x26, kTagEnumerator = 0x28, kTagVolatile = 0x35,
};
enum Attribute : uint32_t {
  kAtName = 0x03, kAtByteSize = 0x0b, kAtBitOffset = 0x0c, kAtBitSize = 0x0d, kAtConstValue = 0x1c,
  kAtContainingType = 0x1d,
  kAtUpperBound = 0x2f, kAtAccessibility = 0x32, kAtAddressClass = 0x33, kAtArtificial = 0x34,
  kAtMemberLocation = 0x38, kAtEncoding = 0x3e, kAtType = 0x49, kAtVirtuality = 0x4c,
};
enum Encoding : uint8_t {
  kNoEncoding = 0, kBoolean = 2, kComplexFloat = 3, kFloat = 4, kSigned = 5, kSignedChar = 6, kUnsigned = 7,
  kUnsignedChar = 8, kImaginaryFloat = 9,
};
constexpr uint8_t kOpPlusUconst = 0x23;

ByteVector MemberLocation(uint64_t offset) {
  ByteVector location;
  OgKobinPutU8(kOpPlusUconst, location);
  OgKobinPutULeb128(offset, location);
  return location;
}

uint8_t BaseEncoding(PaType& type) {
  const uint8_t kind = type.BasicTypeKind();
  if (kind > pa_wchar_t) FatalGeneralErrorF("OgElfTypeHandler - Unknown primitive type: %u", unsigned(kind));
  switch (kind) {
  case pa_char: return type.IsSigned() ? kSignedChar : kUnsignedChar;
  case pa_signed_char: return kSignedChar;
  case pa_unsigned_char: return kUnsignedChar;
  case pa_bool: return kBoolean;
  default: break;
  }
  if (kind >= pa_float && kind < pa_complex_float) return kFloat;
  if (kind >= pa_complex_float && kind < pa_imaginary_float) return kComplexFloat;
  if (kind >= pa_imaginary_float && kind < pa_bool) return kImaginaryFloat;
  if (!type.AsInteger()) return kNoEncoding;
  return type.IsSigned() ? kSigned : kUnsigned;
}

}  // namespace

class OgElfTypeHandler::Impl {
public:
  explicit Impl(UnitDistributor& distributor) : distributor_(distributor), fileScope_(PaTypeLess{true}) {}

  EntryRef EntryFor(PaType* type) {
    const EntryRef entry = Lookup(type);
    Drain();
    return entry;
  }
  // Through typedefs without an entry of their own and qualifiers, as EntryFor.
  void EnsureEmitted(PaType* type, ClassVisitor* visitor) {
    Record& record = Resolve(type);
    if (!record.emitted) Write(record, visitor);
    Drain();
  }
  void Flush(ClassVisitor* visitor);

private:
  // The entry of a type, or of one of its qualifiers.
  struct Record {
    PaType* type;
    Unit* unit;
    EntryRef entry;
    uint32_t qualifierTag = 0;  // kTagConst or kTagVolatile for a qualifier's own entry
    bool emitted = false;
    bool partsLookedUp = false;
  };

  // The record the type resolves to: its own, that of a qualifier, or that of the type a
  // typedef without an entry of its own names.
  Record& Resolve(PaType* type);
  bool SameRecord(const PaType* a, const PaType* b) const {
    const auto& less = fileScope_.key_comp();
    return !less(a, b) && !less(b, a);
  }
  EntryRef Lookup(PaType* type) { return Resolve(type).entry; }
  Record& FindOrCreate(PaType* type, uint32_t qualifierTag = 0);
  void Drain();
  // The parts of a type a record refers to are looked up; base types, pointers and qualifiers
  // are written.
  void LookUpParts(Record& record);
  void Write(Record& record, ClassVisitor* visitor);

  void Insert(Record& record, Entry& entry) {
    record.emitted = true;
    record.unit->Insert(entry);
  }
  void WriteQualifier(Record& record);
  void WriteBase(Record& record, const std::string& name, uint8_t encoding);
  void WritePointer(Record& record, PaType& type);
  void WritePtrToMember(Record& record, PaPtrToMemberType& type);
  void WriteTypedef(Record& record, PaTypedefSymbol& symbol);
  void WriteArray(Record& record, PaType& type);
  void WriteEnumeration(Record& record, PaEnumType& type);
  void WriteFunction(Record& record, PaType& type);
  void WriteStructure(Record& record, PaStructureType& type, ClassVisitor& visitor);
  // The class entry up to its nested types: begins, attributes, data members, other members.
  void OpenStructure(Record& record, PaStructureType& type, ClassVisitor& visitor);
  bool EnclosingClassesEmitted(const PaType& type);

  UnitDistributor& distributor_;
  std::deque<Record> records_;  // in creation order
  std::unordered_map<const PaType*, Record*> cache_;
  // Types as DWARF tells them apart, so two objects of one type share one record.
  std::map<const PaType*, Record*, PaTypeLess> fileScope_;
  // Records of the types declared in each class, in the order met.
  std::unordered_map<const PaType*, std::vector<Record*>> nested_;
  std::deque<Record*> waiting_;
  // Enclosing classes of records just made, to be given records of their own.
  std::deque<PaType*> enclosingWaiting_;
};

OgElfTypeHandler::Impl::Record& OgElfTypeHandler::Impl::Resolve(PaType* type) {
  // Every type met on the way (typedefs without entries, unqualified layers) gets the answer.
  std::vector<const PaType*> met;
  Record* answer = nullptr;
  while (!answer) {
    if (auto cached = cache_.find(type); cached != cache_.end()) {
      answer = cached->second;
      break;
    }
    if (auto known = fileScope_.find(type); known != fileScope_.end()) {
      answer = known->second;
      break;
    }
    met.push_back(type);
    PaType* stripped = type->TypedefTarget();
    if (!stripped->IsSame(type)) {
      if (type->IsConst() && !stripped->IsConst()) answer = &FindOrCreate(type, kTagConst);
      else if (type->IsVolatile() && !stripped->IsVolatile()) answer = &FindOrCreate(type, kTagVolatile);
      // Stripping may rebuild a type (an array over its stripped element) that DWARF cannot
      // tell from the one it came from; stepping to it again and again would never end.
      else if (SameRecord(type, stripped)) answer = &FindOrCreate(type);
      else type = stripped;
      continue;
    }
    if (stripped != type) {
      if (PaType* repeated = type->RepeatedTypedef()) {
        type = repeated;
        continue;
      }
    }
    PaTypedefSymbol* symbol = type->TypedefSymbol();
    if (!symbol || symbol->HasOwnDebugType()) answer = &FindOrCreate(type);
    else type = stripped;
  }
  for (const PaType* each : met) cache_[each] = answer;
  return *answer;
}

OgElfTypeHandler::Impl::Record& OgElfTypeHandler::Impl::FindOrCreate(PaType* type, uint32_t qualifierTag) {
  if (auto known = fileScope_.find(type); known != fileScope_.end()) return *known->second;
  Unit& unit = distributor_.UnitForType(*type);
  Record& record = records_.emplace_back(Record{type, &unit, unit.NewEntryReference(), qualifierTag});
  fileScope_.emplace(type, &record);
  waiting_.push_back(&record);
  if (qualifierTag == 0) {
    if (PaStructureType* enclosing = type->EnclosingClass()) {
      nested_[enclosing].push_back(&record);
      enclosingWaiting_.push_back(enclosing);
    }
  }
  return record;
}

void OgElfTypeHandler::Impl::Drain() {
  while (!waiting_.empty() || !enclosingWaiting_.empty()) {
    if (!enclosingWaiting_.empty()) {
      PaType* enclosing = enclosingWaiting_.front();
      enclosingWaiting_.pop_front();
      Lookup(enclosing);
      continue;
    }
    Record& record = *waiting_.front();
    waiting_.pop_front();
    LookUpParts(record);
  }
}

void OgElfTypeHandler::Impl::LookUpParts(Record& record) {
  if (record.partsLookedUp || record.emitted) return;
  record.partsLookedUp = true;
  if (record.qualifierTag) {
    WriteQualifier(record);
    return;
  }
  PaType& type = *record.type;
  if (PaTypedefSymbol* symbol = type.TypedefSymbol()) {
    Lookup(type.TypedefTarget());
    if (PaType* scope = symbol->ScopeClassType()) {
      if (PaStructureType* klass = scope->AsStructure()) distributor_.ClassTypedef(*klass, *symbol);
    }
    return;
  }
  if (type.AsFixedPoint()) FatalGeneralError("VisitFixedPoint shouldn't be called");
  if (type.AsVoid()) return WriteBase(record, "void", kSigned);
  if (PaIntegerType* integer = type.AsInteger()) {
    if (PaEnumType* enumeration = integer->AsEnum()) {
      Lookup(enumeration->IntegerType());
      return;
    }
  }
  if (type.AsBasic() && !type.AsPointer()) return WriteBase(record, type.Text(), BaseEncoding(type));
  if (type.AsPointer()) return WritePointer(record, type);
  if (PaPtrToMemberType* member = type.AsPtrToMember()) return WritePtrToMember(record, *member);
  if (type.AsArray()) {
    Lookup(type.ElementType());
    return;
  }
  if (type.AsFunction()) {
    for (uint32_t i = 0, count = type.ParameterCount(); i < count; ++i) Lookup(type.ParameterType(i));
    Lookup(type.ReturnType());
    return;
  }
  if (PaStructureType* structure = type.AsStructure()) {
    // A base laid out as a field is described as the base class, not as its subobject.
    for (PaFieldIterator* field = structure->FieldsBegin(); field; field = PaFieldIterator::Next(field)) {
      PaType* base = structure->BaseClassOfField(field->Field(), nullptr, nullptr);
      Lookup(base ? base : field->FieldType());
    }
    for (PaType* base : OgBasesWithoutFields(*structure, true)) Lookup(base);
  }
}

void OgElfTypeHandler::Impl::Write(Record& record, ClassVisitor* visitor) {
  LookUpParts(record);
  if (record.emitted) return;
  if (!visitor) return;
  PaType& type = *record.type;
  // What the entry refers to is written before it, outside the children it may open.
  Drain();
  if (PaTypedefSymbol* symbol = type.TypedefSymbol()) return WriteTypedef(record, *symbol);
  if (PaIntegerType* integer = type.AsInteger(); integer && integer->AsEnum()) {
    if (EnclosingClassesEmitted(type)) WriteEnumeration(record, *integer->AsEnum());
    return;
  }
  if (type.AsArray()) return WriteArray(record, type);
  if (type.AsFunction()) return WriteFunction(record, type);
  if (PaStructureType* structure = type.AsStructure()) {
    if (EnclosingClassesEmitted(type)) WriteStructure(record, *structure, *visitor);
  }
}

bool OgElfTypeHandler::Impl::EnclosingClassesEmitted(const PaType& type) {
  for (PaStructureType* enclosing = type.EnclosingClass(); enclosing; enclosing = enclosing->EnclosingClass()) {
    auto known = fileScope_.find(enclosing);
    if (known == fileScope_.end() || !known->second->emitted) return false;
  }
  return true;
}

void OgElfTypeHandler::Impl::WriteQualifier(Record& record) {
  PaType& type = *record.type;
  PaType* less = record.qualifierTag == kTagConst ? type.RemoveConst() : type.RemoveVolatile();
  Entry entry(record.entry, record.qualifierTag, false);
  entry.AddReference(kAtType, Lookup(less));
  Insert(record, entry);
}

void OgElfTypeHandler::Impl::WriteBase(Record& record, const std::string& name, uint8_t encoding) {
  Entry entry(record.entry, kTagBase, false);
  entry.AddString(kAtName, name);
  entry.AddUData(kAtByteSize, record.type->AsVoid() ? 0 : record.type->Size());
  entry.AddData1(kAtEncoding, encoding);
  Insert(record, entry);
}

void OgElfTypeHandler::Impl::WritePointer(Record& record, PaType& type) {
  record.emitted = true;  // a structure that points to itself ends here
  PaType* target = type.PointedToType();
  Entry entry(record.entry, type.IsReference() ? kTagReference : kTagPointer, false);
  entry.AddReference(kAtType, Lookup(target));
  if (PaType::DefaultMemoriesIncomplete() && target->HasMemoryAttribute())
    entry.AddData1(kAtAddressClass, target->MemoryAttribute());
  Insert(record, entry);
}

void OgElfTypeHandler::Impl::WritePtrToMember(Record& record, PaPtrToMemberType& type) {
  record.emitted = true;
  PaType* member = type.MemberType();
  Entry entry(record.entry, kTagPtrToMember, false);
  entry.AddReference(kAtType, Lookup(member));
  entry.AddReference(kAtContainingType, Lookup(type.ClassType()));
  if (member->HasMemoryAttribute() && !PaType::IsDefaultMemory(member->MemoryAttribute()))
    entry.AddData1(kAtAddressClass, member->MemoryAttribute());
  Insert(record, entry);
}

void OgElfTypeHandler::Impl::WriteTypedef(Record& record, PaTypedefSymbol& symbol) {
  Entry entry(record.entry, kTagTypedef, false);
  entry.AddString(kAtName, symbol.Name());
  entry.AddReference(kAtType, Lookup(record.type->TypedefTarget()));
  if (symbol.ScopeClassType()) AddAccessibility(entry, symbol.Access());
  record.unit->AddDeclPosition(entry, symbol.Position().Start());
  Insert(record, entry);
}

void OgElfTypeHandler::Impl::WriteArray(Record& record, PaType& type) {
  Unit& unit = *record.unit;
  Entry entry(record.entry, kTagArray, true);
  entry.AddSibling();
  entry.AddReference(kAtType, Lookup(type.ElementType()));
  Insert(record, entry);
  Entry bound(unit.NewEntryReference(), kTagSubrange, false);
  // An array of unknown size has count 0, and so the greatest bound.
  bound.AddUData(kAtUpperBound, static_cast<uint32_t>(type.ElementCount() - 1));
  unit.Insert(bound);
  unit.EndChildren();
}

// Values are signed data when the underlying type is signed, so that -1 reads back as -1. A
// unit of its own describes the underlying type itself, so that it refers to no other unit.
void OgElfTypeHandler::Impl::WriteEnumeration(Record& record, PaEnumType& type) {
  Unit& unit = *record.unit;
  PaIntegerType* underlying = type.IntegerType();
  const bool isSigned = underlying->IsSigned();
  EntryRef underlyingEntry = nullptr;
  if (unit.HasSignature()) {
    underlyingEntry = unit.NewEntryReference();
    Entry base(underlyingEntry, kTagBase, false);
    base.AddString(kAtName, underlying->Text());
    base.AddUData(kAtByteSize, underlying->Size());
    base.AddData1(kAtEncoding, BaseEncoding(*underlying));
    unit.Insert(base);
  } else {
    underlyingEntry = Lookup(underlying);
  }
  Entry entry(record.entry, kTagEnumeration, true);
  entry.AddSibling();
  if (const char* name = type.Name()) entry.AddString(kAtName, name);
  entry.AddReference(kAtType, underlyingEntry);
  entry.AddUData(kAtByteSize, type.Size());
  Insert(record, entry);
  for (std::unique_ptr<PaEnumeratorIterator> at = type.EnumeratorsBegin(); !at->AtEnd(); at->Next()) {
    Entry enumerator(unit.NewEntryReference(), kTagEnumerator, false);
    enumerator.AddString(kAtName, at->Name());
    const SsValue value = at->Value();
    const uint64_t bits = uint64_t(value.ToValue(1)) << 32 | value.ToValue(0);
    if (isSigned)
      enumerator.AddSData(kAtConstValue, static_cast<int64_t>(bits));
    else
      enumerator.AddUData(kAtConstValue, bits);
    unit.Insert(enumerator);
  }
  unit.EndChildren();
}

void OgElfTypeHandler::Impl::WriteFunction(Record& record, PaType& type) {
  Unit& unit = *record.unit;
  const uint32_t count = type.ParameterCount();
  std::vector<EntryRef> parameters;
  for (uint32_t i = 0; i < count; ++i) parameters.push_back(Lookup(type.ParameterType(i)));
  PaType* result = type.ReturnType();
  const EntryRef resultEntry = Lookup(result);
  Drain();
  Entry entry(record.entry, kTagSubroutine, true);
  entry.AddSibling();
  if (!result->AsVoid()) entry.AddReference(kAtType, resultEntry);
  Insert(record, entry);
  for (EntryRef parameter : parameters) {
    Entry child(unit.NewEntryReference(), kTagParameter, false);
    child.AddReference(kAtType, parameter);
    unit.Insert(child);
  }
  if (type.IsVariadic()) AddUnspecifiedParameters(unit);
  unit.EndChildren();
}

// Nested classes are children of their enclosing class's entry; the classes still open are
// kept on a stack of their own, so nesting costs no call depth.
void OgElfTypeHandler::Impl::WriteStructure(Record& record, PaStructureType& type, ClassVisitor& visitor) {
  struct Open {
    Record* record;
    std::vector<Record*> nested;
    size_t next = 0;
  };
  std::vector<Open> open;
  const auto begin = [&](Record& outer, PaStructureType& structure) {
    OpenStructure(outer, structure, visitor);
    auto nested = nested_.find(&structure);
    open.push_back({&outer, nested == nested_.end() ? std::vector<Record*>() : nested->second});
  };
  begin(record, type);
  while (!open.empty()) {
    Open& top = open.back();
    if (top.next == top.nested.size()) {
      top.record->unit->EndChildren();
      open.pop_back();
      continue;
    }
    Record& inner = *top.nested[top.next++];
    if (inner.emitted) continue;
    PaStructureType* structure = inner.type->TypedefSymbol() ? nullptr : inner.type->AsStructure();
    if (!structure) {
      Write(inner, &visitor);
      continue;
    }
    // Its enclosing classes are the ones open here, all written.
    LookUpParts(inner);
    Drain();
    begin(inner, *structure);
  }
}

void OgElfTypeHandler::Impl::OpenStructure(Record& record, PaStructureType& type, ClassVisitor& visitor) {
  Unit& unit = *record.unit;
  record.emitted = true;
  visitor.ClassBegins(type);
  const uint32_t tag = type.IsClass() ? kTagClass : type.AsUnion() ? kTagUnion : kTagStructure;
  Entry entry(record.entry, tag, true);
  entry.AddSibling();
  if (const char* name = type.Name(); name && *name) entry.AddString(kAtName, type.NameText());
  entry.AddUData(kAtByteSize, type.Size());
  unit.Insert(entry);
  for (PaType* base : OgBasesWithoutFields(type, true)) {
    Entry inheritance(unit.NewEntryReference(), kTagInheritance, false);
    inheritance.AddReference(kAtType, Lookup(base));
    inheritance.AddBlock(kAtMemberLocation, MemberLocation(0));
    unit.Insert(inheritance);
  }
  for (PaFieldIterator* field = type.FieldsBegin(); field; field = PaFieldIterator::Next(field)) {
    PaType* fieldType = field->FieldType();
    bool virtualBase = false;
    uint8_t baseAccess = 0;
    PaType* base = type.BaseClassOfField(field->Field(), &virtualBase, &baseAccess);
    Entry member(unit.NewEntryReference(), base ? kTagInheritance : kTagMember, false);
    member.AddReference(kAtType, Lookup(base ? base : fieldType));
    if (base) {
      AddAccessibility(member, baseAccess);
      member.AddData1(kAtVirtuality, virtualBase ? 1 : 0);
    } else {
      AddAccessibility(member, field->Access());
      if (const char* name = field->Name(); name && *name) member.AddString(kAtName, name);
      if (field->IsVptrField() || type.PointerMemberTarget(field->Field())) member.AddData1(kAtArtificial, 1);
    }
    member.AddBlock(kAtMemberLocation, MemberLocation(field->ByteOffset()));
    if (field->IsBitField()) {
      const uint64_t size = fieldType->Size();
      member.AddUData(kAtByteSize, size);
      member.AddUData(kAtBitSize, field->BitSize());
      // DWARF counts from the most significant bit of the storage unit.
      member.AddUData(kAtBitOffset, size * 8 - field->BitSize() - field->BitOffset());
    }
    unit.Insert(member);
  }
  visitor.AddClassMembers(type, unit);
}

void OgElfTypeHandler::Impl::Flush(ClassVisitor* visitor) {
  Drain();
  // Records made while flushing are flushed too: the walk goes by creation.
  for (size_t i = 0; i < records_.size(); ++i) {
    Record& record = records_[i];
    if (!record.emitted && !record.type->EnclosingClass()) Write(record, visitor);
    Drain();
  }
  for (const Record& record : records_)
    if (!record.emitted)
      FatalGeneralErrorF("OgElfTypeHandler: Missing type entry for %s\n", record.type->Text().c_str());
}

OgElfTypeHandler::OgElfTypeHandler(UnitDistributor& distributor) : impl_(std::make_unique<Impl>(distributor)) {}

OgElfTypeHandler::~OgElfTypeHandler() = default;

OgElfTypeHandler::EntryRef OgElfTypeHandler::EntryFor(PaType* type, ClassVisitor*) { return impl_->EntryFor(type); }

void OgElfTypeHandler::EnsureEmitted(PaType* type, ClassVisitor* visitor) { impl_->EnsureEmitted(type, visitor); }

// Types declared in blocks are not told apart from file scope yet: they are all written by the
// flush at the end of the module.
void OgElfTypeHandler::FlushScope(const DiBlock* scope, ClassVisitor* visitor) {
  if (!scope) impl_->Flush(visitor);
}

void OgElfTypeHandler::FlushAll(ClassVisitor* visitor) { impl_->Flush(visitor); }

void OgElfTypeHandler::AddAccessibility(Entry& entry, uint8_t access) {
  entry.AddData1(kAtAccessibility, access == 2 ? 3 : access == 1 ? 2 : 1);
}

void OgElfTypeHandler::AddUnspecifiedParameters(Unit& unit) {
  Entry entry(unit.NewEntryReference(), kTagUnspecifiedParameters, false);
  unit.Insert(entry);
}
