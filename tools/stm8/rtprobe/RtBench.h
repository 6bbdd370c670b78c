// The runtime library's test bench: a library linked with the bench program (the virtual
// registers and every routine) and loaded into the simulator core, which calls one routine
// at a time in either flavour, with its data after the call, from the registers, flags and
// memory it is given, runs to the return and reads everything back. Each call is checked
// against the routine's contract: registers outside its defined set, CC.H, CC.I0 and CC.I1
// unchanged, SP moved by its stack delta, the stack used within its depth, no memory
// changed but its operand and the stack below SP.
#pragma once

#include "tools/stm8/rtprobe/RtContract.h"
#include "tools/stm8/rtprobe/RtWriteLog.h"

#include "driver/sim/core/TdState.h"
#include "driver/sim/core/TduPagedMemory.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TdStandaloneCore;

// What a routine sees and leaves: the CPU registers, the virtual registers and the 4 bytes
// at kOperand, where the memory forms find their operand (X = kOperand).
struct RtState {
  uint8_t a = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  uint8_t cc = 0;
  std::array<uint8_t, 16> vregs{};
  std::array<uint8_t, 4> memory{};

  uint32_t Long(int32_t n) const;  // ?l0-?l3, big-endian
  void SetLong(int32_t n, uint32_t value);
  uint16_t Word(int32_t n) const;  // ?w0-?w7
  void SetWord(int32_t n, uint16_t value);
  uint32_t Memory32() const;
  void SetMemory32(uint32_t value);
  // The leaf register (TaReg numbering) as a byte; a flag as 0 or 1.
  uint8_t Leaf(uint32_t reg) const;
};

// Where a call comes from: the near flavour from RAM; the far one from RAM, from just below
// a 64 KiB boundary (its data and return address cross it) or from page 3.
enum class RtOrigin { kRam, kBoundary, kPage3 };

struct RtRun {
  RtState out;
  uint64_t cycles = 0;  // from the call to the return, both included
  int32_t stackDelta = 0;
  int32_t depth = 0;  // bytes used below the caller's SP, return address included
  bool returned = false;
  // Every broken rule of the contract, one text each.
  std::vector<std::string> faults;
  // The writes to the addresses the setup watched, in program order.
  std::vector<RtLoggedWrite> writes;
};

// More around a call than registers: SP at the call, the bytes the caller pushed (at SP + 1
// upwards), memory loaded before the call and the ranges [first, end) the routine may change.
// A routine reached by a jump (`jump`, a library epilogue) finds the return address above
// the pushed bytes. Writes to the `watched` addresses (at most four) are logged in order.
struct RtSetup {
  uint16_t sp = 0x17FF;
  std::vector<uint8_t> pushed;
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> memory;
  std::vector<std::pair<uint32_t, uint32_t>> writable;
  bool jump = false;
  std::vector<uint32_t> watched;
};

class RtBench {
public:
  // The libraries of the medium data model by their code model, then those of the large data
  // model: kSmallLarge is kvrt_small_large.a.
  enum class Library { kSmall, kMedium, kLarge, kSmallLarge, kMediumLarge, kLargeLarge };
  static constexpr int32_t kLibraries = 6;
  static constexpr uint16_t kOperand = 0x0300;
  static constexpr uint16_t kStackTop = 0x17FF;

  // Links the library of the build (or of `folder`) with its bench program and the objects
  // `extra` (code under test that calls the library); throws std::runtime_error when they
  // cannot be read or linked.
  explicit RtBench(Library library, const std::string& folder = "", const std::vector<std::string>& extra = {});
  ~RtBench();

  // The far flavour only in the libraries of the medium and large code models.
  bool HasNear() const { return library_ == Library::kSmall || library_ == Library::kSmallLarge; }
  // Data pointers of 24 bits.
  bool WideData() const { return library_ >= Library::kSmallLarge; }
  // The routine's name in the flavour, its address and its size in bytes (0 when the
  // library has no such routine).
  std::string FlavourName(const std::string& routine, bool far) const;
  uint32_t Address(const std::string& symbol) const;
  uint32_t Size(const std::string& symbol) const;
  // The routines the library holds, by their names.
  std::vector<std::string> Routines() const;

  RtRun Call(const RtContract& contract, bool far, const RtState& in, const std::vector<uint8_t>& data,
             RtOrigin origin = RtOrigin::kRam);
  // SP moves and the depth counts from `setup.sp`; for a jump the return address is not
  // counted in the stack delta.
  RtRun Call(const RtContract& contract, bool far, const RtState& in, const std::vector<uint8_t>& data,
             const RtSetup& setup, RtOrigin origin = RtOrigin::kRam);
  // Memory as the last call left it.
  std::vector<uint8_t> Read(uint32_t address, uint32_t bytes) const;
  // What the start-up's data initialisation writes, from the linker's init table: each RAM
  // range with its bytes (copied from their image, or zero), for a setup's memory.
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> StartupData() const;
  uint16_t Sp() const;

private:
  struct Symbol {
    uint32_t value;
    uint32_t size;
  };
  static constexpr uint32_t kRamEnd = 0x1800;
  static constexpr uint32_t kRamPages = kRamEnd / TdState::kPageSize;
  void Check(const RtContract& contract, bool far, const RtState& in, const RtSetup& setup, RtRun& run,
             const std::vector<uint32_t>& changed, uint16_t lowestSp) const;
  // Brings the copy of the RAM up to date with the pages written since it was taken.
  void CopyWrittenRam();
  // The RAM addresses whose bytes differ from the copy.
  void ChangedRam(std::vector<uint32_t>& changed) const;
  RtState Read() const;
  void Write(const RtState& state);

  Library library_;
  RtWriteLog writeLog_;
  // A copy of the RAM as a call starts, page by page with each page's write count when it
  // was copied: a call compares and copies again only the pages written since, which are a
  // few of the RAM's 24 (the virtual registers, the operand, the stack, the call).
  std::array<uint8_t, kRamEnd> ram_{};
  std::array<const TduPagedMemory::Page*, kRamPages> ramPages_{};
  std::array<uint32_t, kRamPages> ramWrites_{};
  std::vector<uint32_t> changed_;  // kept between calls: no allocation per case
  std::vector<uint8_t> loaded_;
  std::pair<std::string, bool> lastRoutine_;
  uint32_t lastTarget_ = 0;
  std::unique_ptr<TdStandaloneCore> core_;
  std::map<std::string, Symbol> symbols_;
  uint32_t vregs_ = 0;
};
