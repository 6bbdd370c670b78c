// The stand-in library's configuration: what it answers where the vendor's library would
// depend on the hardware, and the faults it is told to produce. Read from the file that
// the environment variable VENDORDEBUG_CONFIG names, or handed over by a test.
//
// One entry a line, words separated by blanks, a line starting with "#" is a comment, a word in double
// quotes may hold blanks:
//   version WORD                      the version word (default 0x246)
//   download-support 0|1              the features' download-support word
//   flash-software-breaks on|off      whether the map allows software breaks in flash
//   throttle N                        at most N instructions per millisecond while running
//   latency MICROSECONDS              a delay in every entry call
//   journal PATH                      also append the journal lines to this file
//   map-padding N                     N one-byte ranges after the part's in the memory map
//   unlisted-mcu NAME                 a known part the features leave out of their list
//   fault NAME [ARGUMENT] [after N | always] [code C] [message TEXT...]
// A fault is active from the call after the first N entry calls since the configuration
// was read ("always": from the first); the message is the rest of the line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vendordebug {

enum class VdFaultKind {
  ConnectionLost,    // every call answers 7
  InitIo,            // DiGdiInitIO answers the code
  SetConfig,         // DiGdiSetConfig answers the code and the message
  DownloadFlip,      // the byte programmed at ARGUMENT reads back inverted
  DownloadWrite,     // the write pass at ARGUMENT fails
  ReadBack,          // a write at ARGUMENT is accepted but does not change the byte
  NoMap,             // DiMemoryGetMap fails
  MapRemarks,        // DiMemoryGetMap answers 5 whatever the capacity
  MapOvercount,      // DiMemoryGetMap gives a count above the capacity
  AnswerForever,     // DiDirectReadNoWait answers full pieces forever
  Refuse,            // a command starting with ARGUMENT is refused
  StepStaysRunning,  // a single step leaves the target running
  StepRefused,       // DiExecSingleStep answers the code and the message
  RegisterWriteRefused,  // DiRegisterWrite answers the code and the message
  StopIgnored,       // DiExecStop changes nothing
  Status,            // a stopped target reports the code and the message
};

struct VdFault {
  VdFaultKind kind = VdFaultKind::ConnectionLost;
  std::string argument;
  uint64_t address = 0;
  uint64_t after = 0;
  uint32_t code = 1;
  std::string message;
};

struct VdConfig {
  uint32_t version = 0x246;
  int downloadSupport = -1;      // -1: the flavour's own (SWIM 1, emulator 0)
  int flashSoftwareBreaks = -1;  // -1: the flavour's own (emulator yes, SWIM no)
  uint64_t throttle = 0;         // instructions per millisecond, 0: as fast as it goes
  uint32_t latencyMicros = 0;
  std::string journalPath;
  uint32_t mapPadding = 0;
  std::vector<std::string> unlistedMcus;
  std::vector<VdFault> faults;
};

// Reads the text into `config` (entries add to what it holds); answers one line per
// entry it could not read, naming its line number. Such an entry changes nothing.
std::vector<std::string> ParseConfig(const std::string& text, VdConfig& config);

}  // namespace vendordebug
