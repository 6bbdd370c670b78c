// The persistent form of the descriptors: each writes its base's part first, then its own
// fields; numbers and flags as words, texts as the stream writes them. Reading checks the
// stream once at the end: a failure anywhere carries through to it. Locations are saved in
// their portable form.
#include "driver/ui/breakpoints/DbpDescriptors.h"

#include "driver/ui/breakpoints/DbpPortableLocations.h"
#include "platform/orvikcore/IfPersistentStorage.h"

namespace Dbp {

namespace {

// The cast keeps the bits, so -1 is written as 0xFFFFFFFF and Get turns it back into -1.
void Put(IfPerOStream& stream, int32_t value) { stream << static_cast<uint32_t>(value); }

void Get(IfPerIStream& stream, int32_t& value) {
  // Initialised so that a read that stores nothing yields 0 and not an undefined value.
  uint32_t word = 0;
  stream >> word;
  value = static_cast<int32_t>(word);
}

}  // namespace

bool LocOnlyDescriptor::Save(IfPerOStream& stream) const {
  stream << MakeLocationPortable(location);
  return true;
}

bool LocOnlyDescriptor::Load(IfPerIStream& stream) {
  std::string stored;
  stream >> stored;
  // The expansion runs even after a failed read; the caller learns of that from the result and
  // must then discard the descriptor.
  location = ExpandPortableLocation(stored);
  return !stream.Failed();
}

// The order of the fields is the stored format and must match Load exactly; inserting one would
// shift everything behind it in records already saved. HasSize is not stored, since the descriptor
// type settles it.
bool LocEtcDescriptor::Save(IfPerOStream& stream) const {
  LocOnlyDescriptor::Save(stream);
  stream << taskSpecific << task << conditionTrue << condition << skipCount << action;
  return true;
}

bool LocEtcDescriptor::Load(IfPerIStream& stream) {
  // The base's result can be dropped because the final check sees the same stream.
  LocOnlyDescriptor::Load(stream);
  stream >> taskSpecific >> task >> conditionTrue >> condition >> skipCount >> action;
  return !stream.Failed();
}

// The access follows the whole LocEtcDescriptor part, so a field added to that base changes this
// format too.
bool DataLocEtcDescriptor::Save(IfPerOStream& stream) const {
  LocEtcDescriptor::Save(stream);
  Put(stream, access);
  return true;
}

bool DataLocEtcDescriptor::Load(IfPerIStream& stream) {
  LocEtcDescriptor::Load(stream);
  Get(stream, access);
  return !stream.Failed();
}

// Stored as location, action, access, which is not the order in which the members are declared.
bool DataImmDescriptor::Save(IfPerOStream& stream) const {
  LocOnlyDescriptor::Save(stream);
  stream << action;
  Put(stream, access);
  return true;
}

bool DataImmDescriptor::Load(IfPerIStream& stream) {
  LocOnlyDescriptor::Load(stream);
  stream >> action;
  Get(stream, access);
  return !stream.Failed();
}

// The condition text comes before its flag here, while LocEtcDescriptor writes the flag first, so
// the two layouts cannot share a reader.
bool LogDescriptor::Save(IfPerOStream& stream) const {
  LocOnlyDescriptor::Save(stream);
  stream << condition << conditionTrue << message << macroStyle << taskSpecific << task;
  return true;
}

bool LogDescriptor::Load(IfPerIStream& stream) {
  LocOnlyDescriptor::Load(stream);
  stream >> condition >> conditionTrue >> message >> macroStyle >> taskSpecific >> task;
  return !stream.Failed();
}

bool DataLogDescriptor::Save(IfPerOStream& stream) const {
  LocOnlyDescriptor::Save(stream);
  Put(stream, access);
  return true;
}

bool DataLogDescriptor::Load(IfPerIStream& stream) {
  LocOnlyDescriptor::Load(stream);
  Get(stream, access);
  return !stream.Failed();
}

// The match is exact, case included: "rw" is refused and access keeps its value.
bool ParseDataAccess(const std::string& text, int32_t& access) {
  if (text == "RW" || text == "WR")
    access = 0;
  else if (text == "R")
    access = 1;
  else if (text == "W")
    access = 2;
  else
    return false;
  return true;
}

// The numbers differ from ParseDataAccess: "W" is 1 here but 2 there, so the two parsers are not
// interchangeable.
bool ParseImmediateAccess(const std::string& text, int32_t& access) {
  if (text != "R" && text != "W")
    return false;
  // After the check above, whatever is not "W" can only be "R".
  access = text == "W" ? 1 : 0;
  return true;
}

bool ParseConditionKind(const std::string& text, bool& conditionTrue) {
  if (text != "TRUE" && text != "CHANGED")
    return false;
  conditionTrue = text == "TRUE";
  return true;
}

// "ARGS" gives true, which marks the message as a macro's argument list to be evaluated; "TEXT"
// gives false.
bool ParseMessageKind(const std::string& text, bool& macroStyle) {
  if (text != "ARGS" && text != "TEXT")
    return false;
  macroStyle = text == "ARGS";
  return true;
}

}  // namespace Dbp
