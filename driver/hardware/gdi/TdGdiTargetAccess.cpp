// The binding's target operations: download with verification, memory and registers,
// run control with the driver's stop reasons, code breakpoints in the library, the
// comparator book-keeping of a SWIM connection and the memory-map queries.
#include "driver/hardware/gdi/TdGdiWrapper.h"

#include "driver/framework/MessageFormat.h"

#include <chrono>
#include <iterator>
#include <thread>

namespace TdGdiApi {

namespace {

constexpr uint32_t kChunk = 1024;
constexpr uint8_t kBreakOpcode = 0x8B;
constexpr uint32_t kStepWaitMs = 10;

const char* RegisterName(uint32_t id) { return id < std::size(gdi::kRegisterNames) ? gdi::kRegisterNames[id] : "?"; }

bool BeginsWith(const std::string& text, const char* word) { return text.rfind(word, 0) == 0; }

}  // namespace

int16_t GdiWrapper::Download(const std::vector<DownloadSegment>& segments) {
  if (segments.empty()) return 0;
  const auto download = Entry<gdi::DiMemoryDownloadFn>(kDiMemoryDownload);
  LogCall(MessageFormat(147).Str());
  uint32_t result = download(0, gdi::kDownloadInit, gdi::GdiDownloadBlock{}, nullptr);
  if (result != gdi::kOk) {
    ReportGdiError(MessageFormat(112).Str(), result);
    return MapResult(result, 0);
  }
  for (const DownloadSegment& segment : segments) {
    for (std::size_t offset = 0; offset < segment.bytes.size(); offset += kChunk) {
      const uint32_t size = static_cast<uint32_t>(std::min<std::size_t>(kChunk, segment.bytes.size() - offset));
      const uint64_t address = segment.address + offset;
      gdi::GdiDownloadBlock block;
      block.count = size;
      block.address = gdi::MakeAddress(address);
      LogCall((MessageFormat(148) % address % size).Str());
      result = download(0, gdi::kDownloadWrite, block, segment.bytes.data() + offset);
      if (result != gdi::kOk) {
        ReportGdiError((MessageFormat(113) % size % address).Str(), result);
        return MapResult(result, 0);
      }
    }
  }
  LogCall(MessageFormat(149).Str());
  result = download(0, gdi::kDownloadTerminate, gdi::GdiDownloadBlock{}, nullptr);
  if (result != gdi::kOk) {
    ReportGdiError(MessageFormat(114).Str(), result);
    return MapResult(result, 0);
  }
  return 0;
}

int16_t GdiWrapper::VerifyDownload(const std::vector<DownloadSegment>& segments) {
  for (const DownloadSegment& segment : segments)
    if (VerifyMemory(segment.address, segment.bytes) != 0) return -1;
  return 0;
}

int16_t GdiWrapper::ReadMemory(uint64_t address, uint32_t count, uint8_t* buffer) {
  std::vector<gdi::GdiValue> values(count);
  LogCall((MessageFormat(160) % address % count).Str());
  const uint32_t result = Entry<gdi::DiMemoryAccessFn>(kDiMemoryRead)(gdi::MakeAddress(address), values.data(), count);
  if (result == gdi::kOk) {
    for (uint32_t i = 0; i < count; ++i) buffer[i] = values[i].value[7];
  } else {
    ReportGdiError((MessageFormat(result == gdi::kHardFailure ? 104 : 135) % address).Str(), result);
  }
  return MapResult(result, 10);
}

int16_t GdiWrapper::WriteMemory(uint64_t address, uint32_t count, const uint8_t* buffer) {
  std::vector<gdi::GdiValue> values(count);
  for (uint32_t i = 0; i < count; ++i) values[i].value[7] = buffer[i];
  LogCall((MessageFormat(161) % address % count).Str());
  const uint32_t result = Entry<gdi::DiMemoryAccessFn>(kDiMemoryWrite)(gdi::MakeAddress(address), values.data(), count);
  ReportGdiError((MessageFormat(result == gdi::kHardFailure ? 105 : 134) % address).Str(), result);
  return MapResult(result, 10);
}

int16_t GdiWrapper::ReadMemoryBytes(uint64_t address, std::vector<uint8_t>& bytes, uint32_t count) {
  std::vector<uint8_t> read(count);
  const int16_t result = ReadMemory(address, count, read.data());
  if (result == 0) bytes = std::move(read);
  return result;
}

int16_t GdiWrapper::WriteMemoryBytes(uint64_t address, const std::vector<uint8_t>& bytes) {
  return WriteMemory(address, static_cast<uint32_t>(bytes.size()), bytes.data());
}

int16_t GdiWrapper::VerifyMemory(uint64_t address, const std::vector<uint8_t>& expected) {
  std::vector<uint8_t> actual;
  const int16_t result = ReadMemoryBytes(address, actual, static_cast<uint32_t>(expected.size()));
  if (result == 0 && actual != expected) return -1;
  return result;
}

int16_t GdiWrapper::InsertBreakOpcode(uint64_t address, uint8_t& saved) {
  if (int16_t result = ReadMemory(address, 1, &saved); result != 0) return result;
  if (int16_t result = WriteMemory(address, 1, &kBreakOpcode); result != 0) return result;
  return VerifyMemory(address, {kBreakOpcode});
}

int16_t GdiWrapper::RestoreByte(uint64_t address, uint8_t saved) { return WriteMemory(address, 1, &saved); }

int16_t GdiWrapper::ReadRegister(uint32_t id, uint32_t& value) {
  gdi::GdiValue record;
  LogCall((MessageFormat(155) % id).Str());
  const uint32_t result = Entry<gdi::DiRegisterReadFn>(kDiRegisterRead)(id, &record);
  if (result == gdi::kOk) value = static_cast<uint32_t>(gdi::UnpackBig(record.value));
  ReportGdiError((MessageFormat(120) % RegisterName(id)).Str(), result);
  return MapResult(result, 0);
}

int16_t GdiWrapper::WriteRegister(uint32_t id, uint32_t value) {
  gdi::GdiValue record;
  gdi::PackBig(value, record.value);
  LogCall((MessageFormat(156) % id % value).Str());
  const uint32_t result = Entry<gdi::DiRegisterWriteFn>(kDiRegisterWrite)(id, record);
  ReportGdiError((MessageFormat(121) % RegisterName(id)).Str(), result);
  return MapResult(result, 0);
}

int16_t GdiWrapper::Reset() {
  LogCall(MessageFormat(150).Str());
  const uint32_t result = Entry<gdi::DiNoArgumentFn>(kDiExecResetChild)();
  ReportGdiError(MessageFormat(result == gdi::kRemarks ? 133 : 115).Str(), result);
  return MapResult(result, 0);
}

int16_t GdiWrapper::Run() {
  LogCall(MessageFormat(151).Str());
  const uint32_t result = Entry<gdi::DiNoArgumentFn>(kDiExecContinue)();
  ReportGdiError(MessageFormat(116).Str(), result);
  return MapResult(result, 0);
}

int16_t GdiWrapper::Step() {
  LogCall(MessageFormat(152).Str());
  const uint32_t result = Entry<gdi::DiExecSingleStepFn>(kDiExecSingleStep)(1);
  ReportGdiError(MessageFormat(117).Str(), result);
  if (result == gdi::kOk && GetStopReason() == kStopRunning)
    std::this_thread::sleep_for(std::chrono::milliseconds(kStepWaitMs));
  return MapResult(result, -1);
}

int16_t GdiWrapper::Stop() {
  LogCall(MessageFormat(153).Str());
  const uint32_t result = Entry<gdi::DiNoArgumentFn>(kDiExecStop)();
  ReportGdiError(MessageFormat(118).Str(), result);
  return MapResult(result, -1);
}

bool GdiWrapper::GetExecStatus(gdi::GdiExecStatus& status, uint32_t& result) {
  LogCall(MessageFormat(154).Str());
  result = Entry<gdi::DiExecGetStatusFn>(kDiExecGetStatus)(&status);
  ReportGdiError(MessageFormat(119).Str(), result);
  return result == gdi::kOk;
}

int GdiWrapper::MapStatus(const gdi::GdiExecStatus& status) {
  const std::string text = status.text ? status.text : "";
  switch (status.code) {
    case 0: return text == "no_access" || text == "Halted" ? kStopUnexplained : kStopRunning;
    case 1: return kStopSingleStep;
    case 2: return kStopContinueUntil;
    case 4: return kStopCodeBreakpoint;
    case 8: return kStopDataBreakpoint;
    case 16: return kStopCycleLimit;
    case 32: return kStopTimeLimit;
    case 64: return kStopInstructionLimit;
    case 128: return kStopUser;
    case 256: return kStopExternalEvent;
    case 512:
      if (BeginsWith(text, "Chip")) return kStopChipReset;
      if (BeginsWith(text, "Break on")) return kStopAdvancedBreakpoint;
      if (BeginsWith(text, "External")) return kStopExternalBreak;
      return kStopUnknownStatus;
    default: return kStopUnknownStatus;
  }
}

bool GdiWrapper::IsRunning() {
  gdi::GdiExecStatus status;
  uint32_t result = 0;
  return GetExecStatus(status, result) && status.code == gdi::kStatusRunning;
}

int GdiWrapper::GetStopReason() {
  gdi::GdiExecStatus status;
  uint32_t result = 0;
  return GetExecStatus(status, result) ? MapStatus(status) : kStopStatusFailed;
}

int16_t GdiWrapper::GetStopReasonText(int& reason, std::string& text, int& advancedId) {
  reason = kStopUnknownStatus;
  text.clear();
  advancedId = -1;
  gdi::GdiExecStatus status;
  uint32_t result = 0;
  if (GetExecStatus(status, result)) {
    reason = MapStatus(status);
    if (status.text) text = status.text;
    if (reason == kStopAdvancedBreakpoint) advancedId = 0;
  }
  return MapResult(result, 0);
}

int16_t GdiWrapper::SetBreakpoint(uint64_t address, uint32_t& id) {
  uint32_t newId = 0;
  gdi::GdiBreakpointRequest request;
  request.address = gdi::MakeAddress(address);
  LogCall((MessageFormat(157) % address).Str());
  const uint32_t result = Entry<gdi::DiBreakpointSetFn>(kDiBreakpointSet)(&newId, request);
  if (result == gdi::kOk) id = newId;
  ReportGdiError((MessageFormat(122) % address).Str(), result);
  return MapResult(result, -1);
}

int16_t GdiWrapper::ClearBreakpoint(uint32_t id) {
  LogCall(MessageFormat(158).Str());
  const uint32_t result = Entry<gdi::DiBreakpointClearFn>(kDiBreakpointClear)(id);
  ReportGdiError(MessageFormat(123).Str(), result);
  return MapResult(result, 0);
}

bool GdiWrapper::ReserveHwBreakpoints(bool two) {
  if (emulatorLibrary_) return true;
  const int need = two ? 2 : 1;
  if (reservedHwBreakpoints_ + need > 2) return false;
  reservedHwBreakpoints_ += need;
  return true;
}

void GdiWrapper::ReleaseHwBreakpoints(bool two) {
  if (emulatorLibrary_) return;
  reservedHwBreakpoints_ -= two ? 2 : 1;
  if (reservedHwBreakpoints_ < 0) {
    reservedHwBreakpoints_ = 0;
    ReportError(MessageFormat(130).Str());
  }
}

const MapRange* GdiWrapper::FindRange(uint64_t address) const {
  for (const MapRange& range : memoryMap_)
    if (range.first <= address && address <= range.last) return &range;
  return nullptr;
}

bool GdiWrapper::IsMapped(uint64_t address) const { return FindRange(address) != nullptr; }

bool GdiWrapper::IsSoftwareBreakArea(uint64_t address) const {
  const MapRange* range = FindRange(address);
  return range && (range->attributes & gdi::kSoftwareBreakAllowed) != 0;
}

bool GdiWrapper::IsProgramRange(uint64_t address) const {
  const MapRange* range = FindRange(address);
  return range && range->programBase;
}

}  // namespace TdGdiApi
