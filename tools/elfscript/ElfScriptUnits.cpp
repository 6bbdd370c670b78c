// The script's debug units, written by a debug information writer of their own:
//
//   unit UNIT [name=TEXT] [producer=TEXT] [language=N] [code] [lines=SEG|module]
//        [signature=TEXT] [sequence=ENTRY] [abs-reloc=N] [link-reloc=N]
//   declare UNIT ENTRY                    an entry reference made ahead of its entry
//   entry UNIT ENTRY|- TAG ITEM...
//   end-children UNIT
//   unit-end UNIT [LABEL SIZE]            LABEL: the code the unit covers
//
// Items: children, public=TEXT, sibling, data1:A:V, data2:A:V, data4:A:V, udata:A:V,
// sdata:A:V, string:A:TEXT, block:A:HEX, ref:A:ENTRY, addr:A:ADDEND:LABEL, depends:ENTRY,
// address-dependency:LABEL, decl:INDEX:COLUMN. A and TAG are numbers.
#include "compiler_core/output/dwarf/ElfOutputLineInfoHolder.h"
#include "tools/elfscript/ElfScriptRunner.h"

using namespace elfscript;

namespace {

using Writer = ElfDebugInfoWriter;

ByteVector HexBytes(const std::string& text) {
  if (text.size() % 2 != 0) throw ElfScriptError("odd number of hex digits in '" + text + "'");
  ByteVector bytes;
  for (size_t i = 0; i < text.size(); i += 2) bytes.Push(static_cast<uint8_t>(Number("0x" + text.substr(i, 2))));
  return bytes;
}

}  // namespace

Writer::CompilationUnit& ElfScriptRunner::UnitNamed(const std::string& name) {
  auto unit = units_.find(name);
  if (unit == units_.end()) throw ElfScriptError("unknown unit '" + name + "'");
  if (finishedUnits_.count(name)) throw ElfScriptError("unit '" + name + "' is finished");
  return *unit->second;
}

Writer::EntryRef ElfScriptRunner::EntryNamed(const std::string& name) const {
  auto entry = entries_.find(name);
  if (entry == entries_.end()) throw ElfScriptError("unknown entry '" + name + "'");
  return entry->second;
}

void ElfScriptRunner::Unit(Arguments& a) {
  if (unitsFinished_) throw ElfScriptError("the units are written already");
  if (units_.count(a.At(0))) throw ElfScriptError("unit '" + a.At(0) + "' given twice");
  ElfOutput& output = Output();
  if (!debugWriter_) {
    ElfObject& object = output.Object();
    // The relocation types the minimal units of the output use too.
    debugWriter_ = std::make_unique<Writer>(object, static_cast<uint8_t>(Number32(a.Take("abs-reloc").value_or("0"))),
                                            static_cast<uint8_t>(Number32(a.Take("link-reloc").value_or("0"))),
                                            object.LittleEndian() ? 1 : 0);
  }
  Writer::CompilationUnit::Description description;
  description.name = a.Take("name").value_or(a.At(0));
  description.producer = a.Take("producer").value_or("");
  description.language = static_cast<uint8_t>(a.Number("language", 0));
  description.hasCodeRange = a.Flag("code");
  const std::string lines = a.Take("lines").value_or("module");
  if (lines == "module") {
    description.lineHolder = &output.ModuleLineInfo();
  } else {
    const uint32_t segment = Number32(lines);
    if (!output.PartOf(segment).section) throw ElfScriptError("segment " + lines + " has no section");
    description.lineHolder = &output.LineInfoForSegment(segment, nullptr);
  }
  description.signatureName = a.Take("signature").value_or("");
  if (std::optional<std::string> sequence = a.Take("sequence")) description.sequenceEntry = EntryNamed(*sequence);
  units_[a.At(0)] = std::make_unique<Writer::CompilationUnit>(*debugWriter_, output, description);
}

void ElfScriptRunner::Declare(Arguments& a) {
  Writer::CompilationUnit& unit = UnitNamed(a.At(0));
  if (!entries_.emplace(a.At(1), unit.NewEntryReference()).second)
    throw ElfScriptError("entry '" + a.At(1) + "' given twice");
}

void ElfScriptRunner::AddAttribute(Writer::CompilationUnit& unit, Writer::Entry& entry, const std::string& item) {
  if (item == "sibling") return entry.AddSibling();
  const std::vector<std::string> fields = Fields(item, ':', 4);
  const std::string& form = fields[0];
  if (form == "depends" && fields.size() == 2) return entry.AddUnitDependency(EntryNamed(fields[1]));
  if (form == "address-dependency") return entry.AddAddressDependency(elfscript::Label(item.substr(form.size() + 1)));
  if (form == "decl" && fields.size() == 3)
    return unit.AddDeclPosition(entry, DiSourcePosition(Number32(fields[1]), Number32(fields[2]), &sequence_));
  if (fields.size() < 3) throw ElfScriptError("malformed attribute '" + item + "'");
  const uint32_t attribute = Number32(fields[1]);
  const std::string value = item.substr(form.size() + fields[1].size() + 2);
  if (form == "data1") return entry.AddData1(attribute, static_cast<uint8_t>(Number32(value)));
  if (form == "data2") return entry.AddData2(attribute, static_cast<uint16_t>(Number32(value)));
  if (form == "data4") return entry.AddData4(attribute, Number32(value));
  if (form == "udata") return entry.AddUData(attribute, Number(value));
  if (form == "sdata") return entry.AddSData(attribute, static_cast<int64_t>(Number(value)));
  if (form == "string") return entry.AddString(attribute, value);
  if (form == "block") return entry.AddBlock(attribute, HexBytes(value));
  if (form == "ref") return entry.AddReference(attribute, EntryNamed(value));
  if (form == "addr" && fields.size() == 4) return entry.AddAddress(attribute, elfscript::Label(fields[3]), Number(fields[2]));
  throw ElfScriptError("malformed attribute '" + item + "'");
}

void ElfScriptRunner::Entry(Arguments& a) {
  if (a.Count() < 3) throw ElfScriptError("'entry' needs 3 arguments");
  Writer::CompilationUnit& unit = UnitNamed(a.At(0));
  Writer::EntryRef reference = nullptr;
  if (a.At(1) == "-") {
    reference = unit.NewEntryReference();
  } else if (auto known = entries_.find(a.At(1)); known != entries_.end()) {
    reference = known->second;
    if (reference->placed) throw ElfScriptError("entry '" + a.At(1) + "' is written already");
    if (reference->unit != unit.TopEntry()->unit) throw ElfScriptError("entry '" + a.At(1) + "' belongs to another unit");
  } else {
    reference = entries_[a.At(1)] = unit.NewEntryReference();
  }
  bool children = false;
  std::string publicName;
  std::vector<std::string> attributes;
  for (size_t i = 3; i < a.Count(); ++i) {
    if (a.At(i) == "children") {
      children = true;
    } else if (a.At(i).rfind("public=", 0) == 0) {
      publicName = a.At(i).substr(7);
    } else {
      attributes.push_back(a.At(i));
    }
  }
  Writer::Entry entry(reference, Number32(a.At(2)), children);
  for (const std::string& attribute : attributes) AddAttribute(unit, entry, attribute);
  unit.Insert(entry, publicName);
}

void ElfScriptRunner::EndChildren(Arguments& a) { UnitNamed(a.At(0)).EndChildren(); }

void ElfScriptRunner::UnitEnd(Arguments& a) {
  if (a.Count() != 1 && a.Count() != 3) throw ElfScriptError("'unit-end' takes a unit, then a label and a size");
  Writer::CompilationUnit& unit = UnitNamed(a.At(0));
  if (a.Count() == 3) {
    unit.Finish(elfscript::Label(a.At(1)), Number32(a.At(2)));
  } else {
    unit.Finish(KbLabel(), 0);
  }
  finishedUnits_.insert(a.At(0));
}

void ElfScriptRunner::FinishUnits() {
  if (!debugWriter_ || unitsFinished_) return;
  for (const auto& [name, unit] : units_)
    if (!finishedUnits_.count(name)) throw ElfScriptError("unit '" + name + "' is not finished");
  debugWriter_->Finish();
  unitsFinished_ = true;
}
