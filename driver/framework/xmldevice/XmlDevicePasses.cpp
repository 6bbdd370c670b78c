// The passes over a device once it is read: bases by derivedFrom, values
// inherited from bases and from the enclosing level, unique register names and
// the flat lists. A derivedFrom chain that leads back to itself is cut (every
// record on the loop loses its base) with a warning; each record inherits once,
// after its base, so a base is complete when it is copied.
#include <algorithm>
#include <map>
#include <set>
#include <type_traits>
#include <utility>
#include <unordered_set>
#include <vector>

#include "driver/framework/xmldevice/XmlDeviceBuild.h"

namespace {

std::vector<XmlRegister*> AllRegisters(const XmlDevice& device) {
  std::vector<XmlRegister*> registers;
  for (XmlPeripheral* peripheral : device.peripherals) {
    for (const auto& reg : peripheral->registers) registers.push_back(reg.get());
  }
  return registers;
}

std::vector<XmlField*> IndexedFields(const XmlDeviceModel& model) {
  std::vector<XmlField*> fields;
  for (const auto& [name, field] : model.fieldsByName) fields.push_back(field);
  return fields;
}

std::string Describe(const XmlPeripheral& p) { return "peripheral \"" + p.name + "\""; }
std::string Describe(const XmlRegister& r) { return "register \"" + FullName(r) + "\""; }
std::string Describe(const XmlField& f) { return "field \"" + FullName(*f.owner) + "." + f.name + "\""; }

template <class Record>
void CutLoops(const std::vector<Record*>& records, XmlDeviceBuild& build) {
  std::unordered_set<const Record*> done;
  for (Record* start : records) {
    std::vector<Record*> path;
    std::unordered_set<const Record*> onPath;
    Record* at = start;
    while (at && !done.count(at) && onPath.insert(at).second) {
      path.push_back(at);
      at = at->base;
    }
    if (at && onPath.count(at)) {
      // at is on the path: from there on the path is a loop.
      std::vector<Record*> loop(std::find(path.begin(), path.end(), at), path.end());
      for (Record* member : loop) {
        build.Warn("the derivedFrom chain of " + Describe(*member) + " leads back to it; its inheritance is ignored.");
      }
      for (Record* member : loop) member->base = nullptr;
    }
    done.insert(path.begin(), path.end());
  }
}

// Chooses a base by name: the first candidate owned by the record's owner,
// else the first of all. Indexed once, so that thousands of records naming one
// of thousands of same-named candidates cost no scan each.
template <class Record>
class BaseChooser {
public:
  using Owner = std::remove_pointer_t<decltype(Record::owner)>;

  explicit BaseChooser(const std::multimap<std::string, Record*>& byName) {
    for (const auto& [name, record] : byName) {
      first_.emplace(name, record);
      firstOwned_.emplace(std::make_pair(name, record->owner), record);
    }
  }
  // Null when no record has that name.
  Record* Choose(const std::string& name, const Owner* owner) const {
    const auto owned = firstOwned_.find(std::make_pair(name, owner));
    if (owned != firstOwned_.end()) return owned->second;
    const auto any = first_.find(name);
    return any == first_.end() ? nullptr : any->second;
  }

private:
  std::map<std::string, Record*> first_;
  std::map<std::pair<std::string, const Owner*>, Record*> firstOwned_;
};

void TakeDeviceValues(XmlPeripheral& p, const XmlDevice& device) {
  if (!(p.flags & XmlPeripheral::SizeGiven) && device.sizeGiven) {
    p.size = device.size;
    p.flags |= XmlPeripheral::SizeGiven;
  }
  if (!(p.flags & XmlPeripheral::ResetGiven) && device.resetGiven) {
    p.resetValue = device.resetValue;
    p.flags |= XmlPeripheral::ResetGiven;
  }
}

// Each record of the chain from start up through bases not yet done takes what
// it inherits from its base, the topmost first, so that a base is complete when
// it is copied. A walk, not a recursion: a legal chain may be as long as the file
// allows.
template <class Record, class Inherit>
void InheritAlongChain(Record& start, std::set<Record*>& done, Inherit inherit) {
  std::vector<Record*> chain;
  for (Record* at = &start; at && done.insert(at).second; at = at->base) chain.push_back(at);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->base) inherit(**it);
  }
}

// The copies of the base's registers join the field index, so that their fields
// find their bases as the originals do.
void InheritPeripheral(XmlPeripheral& p, XmlDeviceBuild& build) {
  XmlPeripheral& base = *p.base;
  struct Value {
    uint32_t flag;
    uint32_t XmlPeripheral::*number;
    std::string XmlPeripheral::*text;
  };
  static const Value kValues[] = {
      {XmlPeripheral::SizeGiven, &XmlPeripheral::size, nullptr},
      {XmlPeripheral::ResetGiven, &XmlPeripheral::resetValue, nullptr},
      {XmlPeripheral::PrefixGiven, nullptr, &XmlPeripheral::prefix},
      {XmlPeripheral::SuffixGiven, nullptr, &XmlPeripheral::suffix},
  };
  for (const Value& value : kValues) {
    if ((p.flags & value.flag) || !(base.flags & value.flag)) continue;
    if (value.number) p.*value.number = base.*value.number;
    if (value.text) p.*value.text = base.*value.text;
    p.flags |= value.flag;
  }
  for (const auto& reg : base.registers) {
    if (!build.Admit(*reg)) return;
    p.registers.push_back(reg->CopyFor(&p));
    for (const auto& field : p.registers.back()->fields) build.model.fieldsByName.emplace(field->name, field.get());
  }
}

void TakePeripheralValues(XmlRegister& reg) {
  const XmlPeripheral& p = *reg.owner;
  if (!reg.sizeGiven && (p.flags & XmlPeripheral::SizeGiven)) {
    reg.size = p.size;
    reg.sizeGiven = true;
  }
  if (!reg.resetGiven && (p.flags & XmlPeripheral::ResetGiven)) {
    reg.resetValue = p.resetValue;
    reg.resetGiven = true;
  }
}

void InheritRegister(XmlRegister& reg) {
  const XmlRegister& base = *reg.base;
  if (!reg.sizeGiven) {
    reg.sizeGiven = base.sizeGiven;
    reg.size = base.size;
  }
  if (!reg.resetGiven) {
    reg.resetGiven = base.resetGiven;
    reg.resetValue = base.resetValue;
  }
}

void InheritRange(XmlField& field) {
  if (field.rangeGiven) return;
  field.rangeGiven = field.base->rangeGiven;
  field.mask = field.base->mask;
}

// Peripheral bases and inherited values, then the device's values where still
// missing.
void ResolvePeripherals(XmlDeviceBuild& build) {
  XmlDeviceModel& model = build.model;
  const XmlDevice& device = *model.device;
  for (XmlPeripheral* p : device.peripherals) {
    if (p->derivedFrom.empty()) continue;
    const auto named = model.peripheralsByName.lower_bound(p->derivedFrom);
    if (named != model.peripheralsByName.end() && named->first == p->derivedFrom) p->base = named->second.get();
  }
  CutLoops(device.peripherals, build);
  for (XmlPeripheral* p : device.peripherals) {
    if (p->derivedFrom.empty()) TakeDeviceValues(*p, device);
  }
  std::set<XmlPeripheral*> done;
  for (XmlPeripheral* p : device.peripherals) {
    if (!p->derivedFrom.empty()) InheritAlongChain(*p, done, [&](XmlPeripheral& q) { InheritPeripheral(q, build); });
  }
  for (XmlPeripheral* p : device.peripherals) {
    if (!p->derivedFrom.empty()) TakeDeviceValues(*p, device);
  }
}

void ResolveRegisters(XmlDeviceBuild& build) {
  XmlDeviceModel& model = build.model;
  const std::vector<XmlRegister*> registers = AllRegisters(*model.device);
  for (XmlRegister* reg : registers) model.registersByFullName.emplace(FullName(*reg), reg);
  const BaseChooser<XmlRegister> bases(model.registersByFullName);
  for (XmlRegister* reg : registers) {
    if (!reg->derivedFrom.empty()) reg->base = bases.Choose(reg->derivedFrom, reg->owner);
  }
  CutLoops(registers, build);
  for (XmlRegister* reg : registers) {
    if (reg->derivedFrom.empty()) TakePeripheralValues(*reg);
  }
  std::set<XmlRegister*> done;
  for (XmlRegister* reg : registers) {
    if (!reg->derivedFrom.empty()) InheritAlongChain(*reg, done, InheritRegister);
  }
  for (XmlRegister* reg : registers) {
    if (!reg->derivedFrom.empty()) TakePeripheralValues(*reg);
  }
  for (auto it = model.registersByFullName.begin(); it != model.registersByFullName.end();) {
    const auto last = model.registersByFullName.upper_bound(it->first);
    if (std::next(it) != last) {
      for (; it != last; ++it) it->second->owner->nameConflict = true;
    }
    it = last;
  }
}

void ResolveFields(XmlDeviceBuild& build) {
  XmlDeviceModel& model = build.model;
  const std::vector<XmlField*> fields = IndexedFields(model);
  const BaseChooser<XmlField> bases(model.fieldsByName);
  for (XmlField* field : fields) {
    if (!field->derivedFrom.empty()) field->base = bases.Choose(field->derivedFrom, field->owner);
  }
  CutLoops(fields, build);
  std::set<XmlField*> done;
  for (XmlField* field : fields) {
    if (!field->derivedFrom.empty()) InheritAlongChain(*field, done, InheritRange);
  }
}

// Every register that repeats the full name of an earlier one in its peripheral
// gets "_conflict" and a number (per peripheral, from 1) after its name, keeping
// what it showed as its display name.
void MakeNamesUnique(XmlPeripheral& peripheral) {
  auto& registers = peripheral.registers;
  std::map<std::string, std::set<std::size_t>> byName;
  for (std::size_t i = 0; i < registers.size(); ++i) byName[FullName(*registers[i])].insert(i);
  uint32_t counter = 1;
  for (std::size_t i = 0; i < registers.size(); ++i) {
    std::set<std::size_t>& same = byName[FullName(*registers[i])];
    const std::vector<std::size_t> later(same.upper_bound(i), same.end());
    same.erase(same.upper_bound(i), same.end());
    for (std::size_t j : later) {
      XmlRegister& reg = *registers[j];
      reg.displayName = DisplayName(reg);
      reg.name += "_conflict" + std::to_string(counter++);
      byName[FullName(reg)].insert(j);
    }
  }
}

}  // namespace

void ResolveDevice(XmlDeviceBuild& build) {
  ResolvePeripherals(build);
  ResolveRegisters(build);
  ResolveFields(build);
  XmlDeviceModel& model = build.model;
  for (XmlPeripheral* peripheral : model.device->peripherals) MakeNamesUnique(*peripheral);
  for (XmlPeripheral* peripheral : model.device->peripherals) {
    for (const auto& reg : peripheral->registers) {
      model.registerList.push_back(reg.get());
      for (const auto& field : reg->fields) model.fieldList.push_back(field.get());
    }
  }
}
