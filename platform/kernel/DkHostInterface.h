/* Everything that crosses between the debugger host and a driver library: the
 * records, the kernel function table, the plug-in callback table, the kernel
 * plug-in table and the driver entry table. Plain C so that either side can be
 * written in any language; pointer-sized wherever pointers travel. */
#ifndef PLATFORM_KERNEL_DKHOSTINTERFACE_H
#define PLATFORM_KERNEL_DKHOSTINTERFACE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Callback buffers that come without a size: a text copied into one is cut to
 * fit and always ends with a zero. */
#define DK_PATH_BUFFER_SIZE 260
#define DK_TEXT_BUFFER_SIZE 512

/* Slots of the kernel function table; slots that no driver calls trap. */
#define DK_KERNEL_SLOT_COUNT 318
#define DK_PLUGIN_CALLBACK_COUNT 45
#define DK_DRIVER_ENTRY_COUNT 39

/* Version of the kernel table a driver is built for, and of the callback table
 * a driver hands back. */
#define DK_KERNEL_MAJOR_VERSION 4
#define DK_KERNEL_MINOR_VERSION 11
#define DK_PLUGIN_MAJOR_VERSION 1
#define DK_PLUGIN_MINOR_VERSION 2

/* Exported entry names. */
#define DK_KERNEL_API_ENTRY "KernelApi_4"
#define DK_PLUGIN_API_ENTRY "PluginApi_3"
#define DK_DRIVER_API_ENTRY "DriverApi_4"

/* A place in the target: memory zone and address. The four bytes after the zone
 * carry nothing. */
typedef struct DkKernelLocation {
  int32_t zone;
  uint32_t unused;
  uint64_t address;
} DkKernelLocation;

/* One memory zone as the kernel describes it; the name stays the kernel's. */
typedef struct DkZoneInfo {
  int32_t id;
  const char* name;
  uint64_t lowest;
  uint64_t highest;
  int32_t regular;
  int32_t visible;
  int32_t bigEndian;
  int16_t bitsPerUnit;
  int16_t unused;
} DkZoneInfo;

/* The variables of a context (kernel slot 171): count names and value handles,
 * handed back whole through slot 172. */
typedef struct DkContextVariables {
  int32_t count;
  const char* const* names;
  const int32_t* values;
} DkContextVariables;

/* What the kernel knows of a named place (kernel slots 310 to 313); the texts
 * stay the kernel's, the last may be null. */
typedef struct DkLocationInfoRecord {
  const char* name;
  const char* secondText;
  DkKernelLocation first;
  DkKernelLocation second;
  int16_t values[3];
  uint8_t byte1;
  uint8_t byte2;
  uint8_t unused1[6];
  uint8_t byte3;
  uint8_t unused2;
  uint64_t value64;
  const char* lastText;
} DkLocationInfoRecord;

/* A place in the program's sources; lines and columns count from 1. The text
 * stays its owner's. */
typedef struct DkSourcePositionRecord {
  int32_t line;
  int32_t column;
  const char* file;
} DkSourcePositionRecord;

/* What the kernel tells of a source range (kernel slot 201): its kind (1 to 12),
 * a flag, where its code starts, and its first and last source position. The
 * file texts are lent: the driver frees each through slot 20 after slot 202. */
typedef struct DkSourceRangeInfoRecord {
  int32_t kind;
  int32_t flag;
  int32_t zone;
  uint32_t unused;
  uint64_t address;
  int32_t startLine;
  int32_t startColumn;
  const char* startFile;
  int32_t endLine;
  int32_t endColumn;
  const char* endFile;
} DkSourceRangeInfoRecord;

/* Options of a disassembly (kernel slots 195 and 196); their meaning is the
 * kernel's except the line count, 0 meaning one line. */
typedef struct DkDisassemblyOptions {
  int16_t first;
  int16_t second;
  uint8_t flag;
  uint16_t lineCount;
} DkDisassemblyOptions;

/* What the kernel tells of the instruction at a place (kernel slot 200): its
 * kind and the places it leads to. */
typedef struct DkInstructionRecord {
  int32_t kind;
  uint32_t unused;
  DkKernelLocation first;
  DkKernelLocation second;
} DkInstructionRecord;

/* What kernel slot 56 tells of a value of its macro system; the texts stay the
 * kernel's. */
typedef struct DkMacroInfoRecord {
  int32_t kind;
  const char* texts[3];
} DkMacroInfoRecord;

/* A breakpoint a driver places itself (kernel slot 192): where, which code (0
 * code fetch, 1 data read, 2 data write), its name and an option byte. */
typedef struct DkBreakpointRequest {
  int32_t zone;
  uint32_t unused;
  uint64_t address;
  int32_t code;
  const char* name;
  uint8_t option;
} DkBreakpointRequest;

/* Description and version of a registered plug-in; static texts. */
typedef struct DkPluginInfo {
  const char* description;
  const char* version;
} DkPluginInfo;

/* A named item of the kernel's list (kernel slots 44 and 45); the text stays
 * the kernel's. */
typedef struct DkNamedItem {
  const char* text;
  int32_t value;
} DkNamedItem;

/* One of the program's memory ranges (kernel slot 39); the name stays the
 * kernel's. Ranges of one name form a group. */
typedef struct DkMemoryRangeRecord {
  const char* name;
  DkKernelLocation first;
  DkKernelLocation last;
  int32_t kind;
} DkMemoryRangeRecord;

/* What a host asks of a driver's low-level break (driver entry 7). */
typedef struct DkLowLevelBreakRequest {
  DkKernelLocation location;
  int32_t accessKind;
  const char* text;
  int32_t extra;
} DkLowLevelBreakRequest;

typedef struct DkPluginCallbacks DkPluginCallbacks;

/* The kernel function table: an array of function pointers called by number.
 * Each pointer is cast to the type of its slot (DkKernelFn_<name>) before use. */
typedef void (*DkKernelSlot)(void);
typedef struct DkKernelFunctions_1 {
  DkKernelSlot slot[DK_KERNEL_SLOT_COUNT];
} DkKernelFunctions_1;

#define DK_KERNEL_ENTRY(number, name, result, params) \
  typedef result(*DkKernelFn_##name) params;          \
  enum { DK_KERNEL_##name = number };
#include "platform/kernel/KernelEntries.def"
#undef DK_KERNEL_ENTRY

/* The plug-in callback table a driver registers through kernel slot 7. */
#define DK_PLUGIN_CALLBACK(number, name, result, params) typedef result(*DkPluginFn_##name) params;
#include "platform/kernel/PluginCallbacks.def"
#undef DK_PLUGIN_CALLBACK

struct DkPluginCallbacks {
#define DK_PLUGIN_CALLBACK(number, name, result, params) DkPluginFn_##name name;
#include "platform/kernel/PluginCallbacks.def"
#undef DK_PLUGIN_CALLBACK
};

/* The table a kernel plug-in library answers from "PluginApi_3". */
typedef struct DkPluginFunctions_1 {
  int32_t (*GetMajorVersion)(void);
  int32_t (*GetMinorVersion)(void);
  int16_t (*Initialize)(const DkKernelFunctions_1* kernel);
  int16_t (*Terminate)(void);
} DkPluginFunctions_1;

/* The driver entry table that "DriverApi_4" answers. */
#define DK_DRIVER_ENTRY(number, name, result, params) typedef result(*DkDriverFn_##name) params;
#include "platform/kernel/DriverEntries.def"
#undef DK_DRIVER_ENTRY

typedef struct DkDriverEntries {
#define DK_DRIVER_ENTRY(number, name, result, params) DkDriverFn_##name name;
#include "platform/kernel/DriverEntries.def"
#undef DK_DRIVER_ENTRY
} DkDriverEntries;

typedef const DkKernelFunctions_1* (*DkKernelApiFn)(void);
typedef const DkPluginFunctions_1* (*DkPluginApiFn)(void);
typedef const DkDriverEntries* (*DkDriverApiFn)(void);
typedef int (*DkGuiModuleFn)(void);

#ifdef __cplusplus
}
#endif

#endif
