// The exported entries of the stand-in library, one per vendor entry point, and the
// control functions of VdControl.h. Each entry journals its call with its arguments,
// checks what it is handed and passes the work to the session or the target.
#include "platform/vendordebug/GdiRecords.h"
#include "platform/vendordebug/VdLibrary.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

// C linkage keeps the plain name that a lookup by name needs, and the visibility holds even when
// the build hides symbols by default.
#define VD_EXPORT extern "C" __attribute__((visibility("default")))

using namespace vendordebug;
using namespace gdi;

namespace {

// Reads and writes of more bytes than a part has are refused rather than allocated.
constexpr uint32_t kMaxAccess = 0x1000000;

// The longest text is "0x" with 16 digits and the terminator, 19 characters, so 24 are enough.
std::string EntryHex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

VdLibrary& Lib() { return VdLibrary::Get(); }

// The connected target, or null with the message set.
std::shared_ptr<VdTarget> Connected() {
  // The shared pointer keeps the target alive until the entry returns, even if the library lets go
  // of it meanwhile. Callers answer a plain 1 on null because the message is already recorded
  // here.
  std::shared_ptr<VdTarget> target = Lib().Target();
  if (!target) Lib().Fail(1, "not connected");
  return target;
}

// A macro because it has to return from the entry itself when Enter answers anything but kOk. It
// stands before the argument checks, so a call with bad arguments is journaled too; whatever the
// journal line needs must therefore be computed ahead of it and must cope with null pointers.
#define VD_ENTER(line)                                         \
  do {                                                         \
    if (uint32_t lost_ = Lib().Enter(line); lost_ != kOk) return lost_; \
  } while (0)

// Holds the text DiExecGetStatus points its caller to; the pointer is good until the same thread
// asks for the status again.
thread_local std::string entryStatusText;
// Shared by VdConfigure and VdTakeJournal: on one thread, the answer of either is overwritten by
// the next call of either, so a caller that needs it longer must copy it.
thread_local std::string controlAnswer;

}  // namespace

VD_EXPORT uint32_t DiGdiOpen(uint32_t high, uint32_t low, uint32_t argc, const char* const* argv, void*) {
  std::vector<std::string> arguments;
  // At most 64 arguments are taken, for the journal as well as for Open. A null array leaves the
  // list empty here and is refused below, after journaling, if the count is not 0.
  for (uint32_t i = 0; argv && i < argc && i < 64; ++i) arguments.push_back(argv[i] ? argv[i] : "(null)");
  std::string line = "DiGdiOpen " + std::to_string(high) + " " + std::to_string(low);
  for (const std::string& argument : arguments) line += " " + argument;
  VD_ENTER(line);
  if (high != 294 || low != 294) return Lib().Fail(1, "DiGdiOpen: unsupported interface version");
  if (!argv && argc) return Lib().Fail(1, "DiGdiOpen: no arguments");
  return Lib().Open(arguments);
}

VD_EXPORT uint32_t DiGdiInitIO(const GdiCommSetup* setup) {
  VD_ENTER("DiGdiInitIO " + std::string(setup && setup->device ? setup->device : "(null)"));
  return Lib().Connect(setup);
}

// Does not go through VD_ENTER, so asking for the message adds no journal line, and a failure that
// Enter reports for other entries cannot keep the caller from reading why.
VD_EXPORT uint32_t DiErrorGetMessage(const char** text) {
  if (!text) return 1;
  *text = Lib().LastMessage();
  return kOk;
}

VD_EXPORT uint32_t DiGdiClose(uint32_t how) {
  VD_ENTER("DiGdiClose " + std::to_string(how));
  Lib().Close();
  return kOk;
}

VD_EXPORT uint32_t DiGdiCancel() {
  VD_ENTER("DiGdiCancel");
  return kOk;
}

VD_EXPORT uint32_t DiBreakpointClearAll() {
  VD_ENTER("DiBreakpointClearAll");
  return kOk;
}

VD_EXPORT uint32_t DiGdiSetConfig(const char* mcu) {
  VD_ENTER("DiGdiSetConfig " + std::string(mcu ? mcu : "(null)"));
  return Lib().SelectMcu(mcu);
}

// The kind is checked before the callback is stored, so a refused call leaves the present callback
// in place.
VD_EXPORT uint32_t DiGdiAddCallback(uint32_t kind, AddressTextCallback callback) {
  VD_ENTER("DiGdiAddCallback " + EntryHex(kind));
  if (kind != 0x4000) return Lib().Fail(1, "DiGdiAddCallback: unknown callback kind");
  Lib().SetCallback(callback);
  return kOk;
}

VD_EXPORT uint32_t DiGdiVersion(uint32_t* version) {
  VD_ENTER("DiGdiVersion");
  if (!version) return Lib().Fail(1, "DiGdiVersion: no version word");
  *version = Lib().Config().version;
  return kOk;
}

VD_EXPORT uint32_t DiGdiGetFeatures(GdiFeatures* features) {
  VD_ENTER("DiGdiGetFeatures");
  if (!features) return Lib().Fail(1, "DiGdiGetFeatures: no record");
  Lib().FillFeatures(*features);
  return kOk;
}

// Only the result code comes back here; the lines of the answer are fetched through
// DiDirectReadNoWait, piece by piece.
VD_EXPORT uint32_t DiDirectCommand(const char* command, uint32_t) {
  VD_ENTER("DiDirectCommand " + std::string(command ? command : "(null)"));
  return Lib().Command(command);
}

VD_EXPORT uint32_t DiDirectReadNoWait(uint32_t capacity, char* buffer, uint32_t* count) {
  VD_ENTER("DiDirectReadNoWait " + std::to_string(capacity));
  return Lib().ReadAnswer(capacity, buffer, count);
}

// Called once per pass, with the pass number choosing the work. Address and count are journaled
// for the write pass alone, though the target is handed them in every pass.
VD_EXPORT uint32_t DiMemoryDownload(uint32_t, uint32_t pass, GdiDownloadBlock block, const uint8_t* data) {
  const uint64_t address = UnpackBig(block.address.address);
  VD_ENTER("DiMemoryDownload " + std::to_string(pass) +
           (pass == kDownloadWrite ? " " + EntryHex(address) + " " + std::to_string(block.count) : std::string()));
  auto target = Connected();
  if (!target) return 1;
  std::string error;
  const uint32_t result = target->Download(pass, address, block.count, data, error);
  // The pattern of the entries that work on the target: it fills `error` along with a failing
  // result, and Fail records the text for DiErrorGetMessage.
  return result == kOk ? kOk : Lib().Fail(result, error);
}

VD_EXPORT uint32_t DiExecResetChild() {
  VD_ENTER("DiExecResetChild");
  auto target = Connected();
  if (!target) return 1;
  target->Reset();
  return kOk;
}

VD_EXPORT uint32_t DiExecContinue() {
  VD_ENTER("DiExecContinue");
  auto target = Connected();
  if (!target) return 1;
  std::string error;
  const uint32_t result = target->Continue(error);
  return result == kOk ? kOk : Lib().Fail(result, error);
}

VD_EXPORT uint32_t DiExecSingleStep(uint32_t count) {
  VD_ENTER("DiExecSingleStep " + std::to_string(count));
  auto target = Connected();
  if (!target) return 1;
  // Tested after the connection, so without a target the caller hears "not connected" whatever the
  // count.
  if (count != 1) return Lib().Fail(1, "DiExecSingleStep: one instruction at a time");
  std::string error;
  const uint32_t result = target->Step(error);
  return result == kOk ? kOk : Lib().Fail(result, error);
}

VD_EXPORT uint32_t DiExecStop() {
  VD_ENTER("DiExecStop");
  auto target = Connected();
  if (!target) return 1;
  std::string error;
  return target->Stop(error);
}

VD_EXPORT uint32_t DiExecGetStatus(GdiExecStatus* status) {
  VD_ENTER("DiExecGetStatus");
  if (!status) return Lib().Fail(1, "DiExecGetStatus: no record");
  auto target = Connected();
  if (!target) return 1;
  VdStatus now = target->Status();
  // `now` ends with this call, so its text moves to the thread's string before the caller gets a
  // pointer to it.
  entryStatusText = now.text;
  status->code = now.code;
  status->text = entryStatusText.c_str();
  return kOk;
}

// Stores nothing: it only confirms that the caller numbers the registers as kRegisterNames does,
// since DiRegisterRead and DiRegisterWrite pass the caller's id straight to the target. A partial
// list in any order will do.
VD_EXPORT uint32_t DiGdiInitRegisterMap(uint32_t count, const GdiRegisterMapEntry* entries, uint32_t) {
  VD_ENTER("DiGdiInitRegisterMap " + std::to_string(count));
  constexpr uint32_t registers = std::size(kRegisterNames);
  if (!entries || count > registers) return Lib().Fail(1, "DiGdiInitRegisterMap: expected at most six entries");
  for (uint32_t i = 0; i < count; ++i) {
    const GdiRegisterMapEntry& entry = entries[i];
    // The order matters: the name must be known not to be null before it becomes a string, and the
    // id must be in range before it indexes the table.
    if (!entry.name || entry.id >= registers || std::string(entry.name) != kRegisterNames[entry.id])
      return Lib().Fail(1, "DiGdiInitRegisterMap: unknown register " + std::string(entry.name ? entry.name : "(null)"));
  }
  return kOk;
}

VD_EXPORT uint32_t DiRegisterRead(uint32_t id, GdiValue* value) {
  VD_ENTER("DiRegisterRead " + std::to_string(id));
  if (!value) return Lib().Fail(1, "DiRegisterRead: no value");
  auto target = Connected();
  if (!target) return 1;
  uint64_t word = 0;
  std::string error;
  if (uint32_t result = target->ReadRegister(id, word, error); result != kOk) return Lib().Fail(result, error);
  *value = {};
  // The caller's record is touched only after a successful read; it is cleared first and then
  // takes the word with its highest byte in front.
  PackBig(word, value->value);
  return kOk;
}

VD_EXPORT uint32_t DiRegisterWrite(uint32_t id, GdiValue value) {
  const uint64_t word = UnpackBig(value.value);
  VD_ENTER("DiRegisterWrite " + std::to_string(id) + " " + EntryHex(word));
  auto target = Connected();
  if (!target) return 1;
  std::string error;
  const uint32_t result = target->WriteRegister(id, word, error);
  return result == kOk ? kOk : Lib().Fail(result, error);
}

// Builds the whole map first, then copies what fits. With 10 entries and room for 8, the caller
// gets the first 8, a count of 8 and kRemarks, so the entries handed over are usable despite the
// code. The full number is not reported.
VD_EXPORT uint32_t DiMemoryGetMap(GdiMemoryMapRequest* request) {
  VD_ENTER("DiMemoryGetMap " + std::to_string(request ? request->count : 0));
  if (!request || (request->count && !request->entries)) return Lib().Fail(1, "DiMemoryGetMap: no array");
  if (const VdFault* fault = Lib().Active(VdFaultKind::NoMap)) return Lib().Fail(fault->code, "no memory map");
  auto target = Connected();
  if (!target) return 1;
  const bool emulator = target->Emulator();
  const int flashBreaks = Lib().Config().flashSoftwareBreaks;
  std::vector<GdiMemoryMapEntry> map;
  for (const VdRange& range : target->Profile().ranges) {
    GdiMemoryMapEntry entry;
    PackBig(range.first, entry.start);
    // Both ends belong to the range: 0x8000 to 0xFFFF gives a size of 0x8000.
    entry.size = range.last - range.first + 1;
    entry.attributes = range.area == VdArea::BootRom ? 1 : 3;  // read, write
    // A configured 0 or 1 decides for either kind of connection; the default of -1 falls back to
    // yes on the emulator and no otherwise.
    const bool flashBreak = flashBreaks >= 0 ? flashBreaks != 0 : emulator;
    if (range.area == VdArea::Ram || (range.area == VdArea::Flash && flashBreak)) entry.attributes |= kSoftwareBreakAllowed;
    map.push_back(entry);
  }
  for (uint32_t i = 0, extra = Lib().Config().mapPadding; i < extra; ++i) {
    GdiMemoryMapEntry entry;
    // A padding of 3 adds one-byte ranges at 0x30000, 0x30001 and 0x30002, after the part's own,
    // so a small array loses the padding first.
    PackBig(0x30000 + i, entry.start);
    entry.size = 1;
    map.push_back(entry);
  }
  const uint32_t capacity = request->count;
  const uint32_t filled = static_cast<uint32_t>(map.size() < capacity ? map.size() : capacity);
  for (uint32_t i = 0; i < filled; ++i) request->entries[i] = map[i];
  request->count = filled;
  // Only the count is falsified, not the array: with room for 4 it says 14, while at most 4
  // entries were written.
  if (Lib().Active(VdFaultKind::MapOvercount)) request->count = capacity + 10;
  if (Lib().Active(VdFaultKind::MapRemarks) || map.size() > capacity)
    return Lib().Fail(kRemarks, "the memory map has more entries than the array");
  return kOk;
}

// Each byte travels in a GdiValue of its own. They are read into a buffer first, so a failing read
// leaves the caller's array unchanged; a count of 0 may come with a null array.
VD_EXPORT uint32_t DiMemoryRead(GdiAddress address, GdiValue* values, uint32_t count) {
  const uint64_t at = UnpackBig(address.address);
  VD_ENTER("DiMemoryRead " + EntryHex(at) + " " + std::to_string(count));
  if ((!values && count) || count > kMaxAccess) return Lib().Fail(1, "DiMemoryRead: bad value array");
  auto target = Connected();
  if (!target) return 1;
  std::vector<uint8_t> bytes(count);
  std::string error;
  if (uint32_t result = target->Read(at, count, bytes.data(), error); result != kOk) return Lib().Fail(result, error);
  for (uint32_t i = 0; i < count; ++i) {
    values[i] = {};
    // Index 7 is the lowest byte of the big-endian number, so a memory byte of 0x5A reads as the
    // value 0x5A.
    values[i].value[7] = bytes[i];
  }
  return kOk;
}

VD_EXPORT uint32_t DiMemoryWrite(GdiAddress address, GdiValue* values, uint32_t count) {
  const uint64_t at = UnpackBig(address.address);
  VD_ENTER("DiMemoryWrite " + EntryHex(at) + " " + std::to_string(count));
  if ((!values && count) || count > kMaxAccess) return Lib().Fail(1, "DiMemoryWrite: bad value array");
  auto target = Connected();
  if (!target) return 1;
  std::vector<uint8_t> bytes(count);
  // Takes the lowest byte and ignores the rest: a value of 0x1FF writes 0xFF.
  for (uint32_t i = 0; i < count; ++i) bytes[i] = values[i].value[7];
  std::string error;
  const uint32_t result = target->Write(at, count, bytes.data(), error);
  return result == kOk ? kOk : Lib().Fail(result, error);
}

VD_EXPORT uint32_t DiBreakpointSet(uint32_t* id, GdiBreakpointRequest request) {
  const uint64_t at = UnpackBig(request.address.address);
  VD_ENTER("DiBreakpointSet " + EntryHex(at));
  if (!id) return Lib().Fail(1, "DiBreakpointSet: no id");
  auto target = Connected();
  if (!target) return 1;
  std::string error;
  // The target receives the caller's id variable by reference, which is why null is refused above.
  // DiBreakpointClear takes that id back.
  const uint32_t result = target->SetBreakpoint(at, *id, error);
  return result == kOk ? kOk : Lib().Fail(result, error);
}

VD_EXPORT uint32_t DiBreakpointClear(uint32_t id) {
  VD_ENTER("DiBreakpointClear " + std::to_string(id));
  auto target = Connected();
  if (!target) return 1;
  std::string error;
  const uint32_t result = target->ClearBreakpoint(id, error);
  return result == kOk ? kOk : Lib().Fail(result, error);
}

// Like the other control functions it bypasses VD_ENTER, so it leaves no journal line and works
// while the entries answer a lost connection. A null text counts as an empty one.
VD_EXPORT const char* VdConfigure(const char* text) {
  controlAnswer = Lib().Configure(text ? text : "");
  return controlAnswer.c_str();
}

VD_EXPORT void VdRestart() { Lib().Restart(); }

VD_EXPORT const char* VdTakeJournal() {
  controlAnswer = Lib().TakeJournal();
  return controlAnswer.c_str();
}

VD_EXPORT void VdPreloadTrace(uint32_t count) { Lib().PreloadTrace(count); }
