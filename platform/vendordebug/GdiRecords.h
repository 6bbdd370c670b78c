// The records and entry points of the vendor's debug library, shared by the binding and
// the library that stands in for it. Addresses and values travel as eight bytes, most
// significant first; everything else is a named field of its natural size.
#pragma once

#include <cstdint>

namespace gdi {

// Results every entry answers.
constexpr uint32_t kOk = 0;
constexpr uint32_t kRemarks = 5;
constexpr uint32_t kHardFailure = 7;

inline void PackBig(uint64_t value, uint8_t (&bytes)[8]) {
  for (int i = 7; i >= 0; --i, value >>= 8) bytes[i] = static_cast<uint8_t>(value);
}
inline uint64_t UnpackBig(const uint8_t (&bytes)[8]) {
  uint64_t value = 0;
  for (uint8_t byte : bytes) value = value << 8 | byte;
  return value;
}

struct GdiAddress {
  uint32_t space = 0;
  uint8_t address[8] = {};
};
inline GdiAddress MakeAddress(uint64_t address) {
  GdiAddress record;
  PackBig(address, record.address);
  return record;
}

// A memory byte travels in the last (least significant) value byte.
struct GdiValue {
  uint8_t value[8] = {};
  uint32_t reserved = 0;
};

struct GdiFeatures {
  const char* identificationA = nullptr;
  const char* identificationB = nullptr;
  const char* const* mcuNames = nullptr;
  uint32_t mcuCount = 0;
  // Non-zero: program images go through DiMemoryDownload.
  uint32_t downloadSupport = 0;
  uint8_t traceCapable = 0;
  // Words "KEY=VALUE" separated by white space.
  const char* configuration = nullptr;
};

struct GdiExecStatus {
  uint32_t code = 0;
  const char* text = nullptr;
};

struct GdiCommSetup {
  uint32_t bufferSize = 0;
  uint8_t flags = 0;
  const char* device = nullptr;
};

struct GdiRegisterMapEntry {
  const char* name = nullptr;
  uint32_t id = 0;
  uint32_t reserved = 0;
};

// Attribute bit of a map entry: software breakpoints may be placed in the range.
constexpr uint32_t kSoftwareBreakAllowed = 4;

struct GdiMemoryMapEntry {
  uint8_t start[8] = {};
  uint32_t size = 0;
  uint32_t attributes = 0;
};

struct GdiMemoryMapRequest {
  uint32_t count = 0;  // in: capacity of the array; out: entries filled
  GdiMemoryMapEntry* entries = nullptr;
};

struct GdiBreakpointRequest {
  uint32_t kind = 1;
  GdiAddress address;
  uint32_t enabled = 1;
  uint32_t reserved1 = 0;
  uint32_t reserved2 = 0;
};

struct GdiDownloadBlock {
  uint32_t format = 128;
  uint32_t count = 0;
  GdiAddress address;
};

// Download passes.
constexpr uint32_t kDownloadInit = 0;
constexpr uint32_t kDownloadWrite = 1;
constexpr uint32_t kDownloadTerminate = 2;

// Status codes of DiExecGetStatus that the library itself produces.
constexpr uint32_t kStatusRunning = 0;
constexpr uint32_t kStatusStepped = 1;
constexpr uint32_t kStatusBreakpoint = 4;
constexpr uint32_t kStatusUserStop = 128;
constexpr uint32_t kStatusEvent = 512;

// The answer of DiDirectReadNoWait comes in pieces of at most this many bytes; a full
// piece means more may follow.
constexpr uint32_t kAnswerPiece = 4095;

// Register ids are the indices of the register table; the library is told the names.
inline constexpr const char* kRegisterNames[] = {"PC", "SP", "A", "X", "Y", "CC"};

// The debug module's control value (CR) by mode index; the last, 255, selects no condition.
inline constexpr uint32_t kControlValues[] = {0,  2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22,
                                              32, 34, 36, 38, 42, 44, 46, 56, 58, 60, 62, 255};

// The trace display modes by index.
inline constexpr const char* kTraceDisplayModes[] = {
    "source",      "instruction", "interrupt_handler", "data_read",  "data_write",          "stack_read",
    "stack_write", "dma_read",    "dma_write",         "time_count_event", "memory_access_stall",
    "external_input", "bem_event", "discarded",        "interrupted", "non_event"};

// The address-text callback: (unused, address, unused, text buffer, buffer size, result).
using AddressTextCallback = void (*)(uint32_t, GdiAddress, uint32_t, char** buffer, uint32_t size, uint32_t* result);

using DiGdiOpenFn = uint32_t (*)(uint32_t versionHigh, uint32_t versionLow, uint32_t argc, const char* const* argv,
                                 void* reserved);
using DiGdiInitIOFn = uint32_t (*)(const GdiCommSetup* setup);
using DiErrorGetMessageFn = uint32_t (*)(const char** text);
using DiGdiCloseFn = uint32_t (*)(uint32_t how);
using DiNoArgumentFn = uint32_t (*)();
using DiGdiSetConfigFn = uint32_t (*)(const char* mcu);
using DiGdiAddCallbackFn = uint32_t (*)(uint32_t kind, AddressTextCallback callback);
using DiGdiVersionFn = uint32_t (*)(uint32_t* version);
using DiGdiGetFeaturesFn = uint32_t (*)(GdiFeatures* features);
using DiDirectCommandFn = uint32_t (*)(const char* command, uint32_t reserved);
using DiDirectReadNoWaitFn = uint32_t (*)(uint32_t capacity, char* buffer, uint32_t* count);
using DiMemoryDownloadFn = uint32_t (*)(uint32_t reserved, uint32_t pass, GdiDownloadBlock block, const uint8_t* data);
using DiExecSingleStepFn = uint32_t (*)(uint32_t count);
using DiExecGetStatusFn = uint32_t (*)(GdiExecStatus* status);
using DiGdiInitRegisterMapFn = uint32_t (*)(uint32_t count, const GdiRegisterMapEntry* entries, uint32_t reserved);
using DiRegisterReadFn = uint32_t (*)(uint32_t id, GdiValue* value);
using DiRegisterWriteFn = uint32_t (*)(uint32_t id, GdiValue value);
using DiMemoryGetMapFn = uint32_t (*)(GdiMemoryMapRequest* request);
using DiMemoryAccessFn = uint32_t (*)(GdiAddress address, GdiValue* values, uint32_t count);
using DiBreakpointSetFn = uint32_t (*)(uint32_t* id, GdiBreakpointRequest request);
using DiBreakpointClearFn = uint32_t (*)(uint32_t id);

}  // namespace gdi
