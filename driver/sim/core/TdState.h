// The simulated STM8 core's register file and the memory image it owns. It answers the
// debugger's location accesses (memory zone and register zone), keeps a copy of the
// registers in the memory-mapped CPU register block at 0x7F00, takes the start address
// from the device description, resets the core, fetches instruction bytes and performs the
// hardware part of interrupt entry. Host services come through TdKernelServices.
//
// The registers live in fields. A register write only marks the register's place in the
// block; the block is brought up to date before anything can see it: a location access, a
// look at the memory image through Memory(), a fetch from the block's page, and a change of
// registers that bypasses the block (SetPc, InitSession, interrupt entry). So every reader
// sees the bytes that copying at each write would have left, without a memory write per
// register write.
//
// Its decode cache and page table live in zeroed blocks on the heap (TdZeroedArray), so a
// TdState is quick to make and small enough for the stack.
#pragma once

#include "driver/sim/core/TdDecodeCache.h"
#include "driver/sim/core/TdRegisterIndex.h"
#include "driver/sim/core/TdZeroedArray.h"
#include "driver/sim/core/TduPagedMemory.h"
#include "driver/sim/core/TduState.h"

#include <optional>
#include <string>

class TdKernelServices;

class TdState final : public TduState {
public:
  explicit TdState(TdKernelServices& services);

  int16_t InitSession() override;
  int16_t Reset() override;
  int16_t AttachTraceProvider(TdTraceAddressSet* provider) override;
  int16_t ReadLocation(const TdLocation& location, uint32_t count, uint8_t* buffer) override;
  int16_t WriteLocation(const TdLocation& location, uint32_t count, const uint8_t* buffer) override;
  uint32_t GetPcValue() const override { return pc_; }
  bool GetPcLocation(TdLocation& location) const override;
  void SetPc(uint32_t value) override {
    SyncRegisterBlock();
    pc_ = value;
  }
  int16_t FetchShell(TduSimReadWrite* readWrite, const TdLocation& location, TdOpCode& record) override;
  int16_t FetchInstruction(const TdLocation& location, TdOpCode& record) override;
  int16_t AfterStep(uint64_t&) override { return 0; }
  int16_t AfterInterruptCheck(TdInterruptApi*, uint64_t&, uint64_t) override { return 0; }
  bool StepHooksAreEmpty() const override { return true; }

  // Register access in host byte order; `width` in bits. An index without a register of
  // that width is left alone; widths other than 1, 8, 16 and 24 are refused with a warning
  // and -1. Every write of an accepted width reaches the CPU register block (see above).
  int16_t ReadRegister(uint8_t index, uint8_t* buffer, uint32_t width);
  int16_t WriteRegister(uint8_t index, const uint8_t* buffer, uint32_t width);
  // Marks the register's place in the CPU register block at 0x7F00 as due for a copy.
  void MirrorRegister(uint8_t index) { pendingMirrors_ |= uint16_t(1u << index); }
  // Copies the registers marked since the last copy into the block.
  void SyncRegisterBlock() {
    if (pendingMirrors_ != 0)
      CopyPendingMirrors();
  }
  static uint8_t RegisterForAddress(uint64_t address, uint32_t count);
  // The 256-byte memory page that holds the CPU register block.
  static constexpr uint32_t kRegisterBlockPage = 0x7F;
  // Whether `length` (at most a page) bytes from `address` reach into the block's page.
  static bool TouchesRegisterBlock(uint64_t address, uint32_t length) {
    return ((address & kAddressMask) >> 8) == kRegisterBlockPage ||
           (((address + length - 1) & kAddressMask) >> 8) == kRegisterBlockPage;
  }
  // A register-zone address in the compiler's virtual registers (20..51) becomes memory
  // relative to "VREGS$$Base" when that symbol exists.
  void ResolveVirtualRegister(TdResolvedLocation& location);

  void ReadStartAddress();
  // The start address named by `text`: a symbol, else a hexadecimal number.
  std::optional<uint32_t> ParseStartAddress(const std::string& text);

  // Pushes the interrupt frame, sets the interrupt level and jumps through the vector.
  int16_t EnterInterrupt(TduSimReadWrite& readWrite, uint64_t& cycles, uint32_t vector, uint32_t level);

  // The executor's register access with plain values, by the rules of ReadRegister and
  // WriteRegister: a read of an index without a register of that width gives 0.
  [[gnu::always_inline]] uint32_t Register(uint8_t index, uint32_t width) const {
    return WidthOf(index) == width ? Value(index) : 0;
  }
  int16_t SetRegister(uint8_t index, uint32_t value, uint32_t width) {
    switch (width) {
    case 1:
      break;
    case 8:
      switch (index) {
      case TdRegA: a_ = static_cast<uint8_t>(value); break;
      case TdRegCC: cc_ = static_cast<uint8_t>(value & ~TdCc::Bit6); break;
      case TdRegXL: x_ = static_cast<uint16_t>((x_ & 0xFF00) | (value & 0xFF)); break;
      case TdRegXH: x_ = static_cast<uint16_t>((x_ & 0x00FF) | ((value & 0xFF) << 8)); break;
      case TdRegYL: y_ = static_cast<uint16_t>((y_ & 0xFF00) | (value & 0xFF)); break;
      case TdRegYH: y_ = static_cast<uint16_t>((y_ & 0x00FF) | ((value & 0xFF) << 8)); break;
      default: break;  // PCL, PCH and PCE are not writable alone
      }
      break;
    case 16:
      switch (index) {
      case TdRegX: x_ = static_cast<uint16_t>(value); break;
      case TdRegY: y_ = static_cast<uint16_t>(value); break;
      case TdRegSP: sp_ = static_cast<uint16_t>(value); break;
      default: break;
      }
      break;
    case 24:
      if (index == TdRegPC)
        pc_ = value & 0xFFFFFF;
      break;
    default:
      return ReportIllegalWidth();
    }
    MirrorRegister(index);
    return 0;
  }

  uint8_t A() const { return static_cast<uint8_t>(a_); }
  uint16_t X() const { return x_; }
  uint16_t Y() const { return y_; }
  uint16_t SP() const { return sp_; }
  uint8_t CC() const { return static_cast<uint8_t>(cc_); }
  // The memory image with the CPU register block up to date; a register write after this
  // call reaches the block only at the next one.
  TduPagedMemory& Memory() {
    SyncRegisterBlock();
    return memory_;
  }
  // The memory image as it is, for the fast access path, which leaves the block's page to
  // the accesses that bring the block up to date.
  TduPagedMemory& MemoryAsIs() { return memory_; }
  // The instructions decoded from this state's memory.
  TdDecodeCache& DecodeCache() { return decodeCache_; }
  // The fast access path's page table: the image's pages by page number, entered as the
  // path meets them (NoteFastPage). The block's page is never entered, so that accesses to
  // it take the way that brings the block up to date.
  TduPagedMemory::Page* const* FastPages() const { return fastPages_.Data(); }
  void NoteFastPage(uint32_t number) {
    if (number != kRegisterBlockPage)
      fastPages_[number] = memory_.Find(number);
  }

  // The simulated address space (24 bits) and its pages.
  static constexpr uint32_t kAddressMask = 0xFFFFFF;
  static constexpr uint32_t kPageSize = 256;

private:
  // The width in bits of the register an index names; 0 for no register.
  [[gnu::always_inline]] static uint32_t WidthOf(uint8_t index) {
    switch (index) {
    case TdRegX:
    case TdRegY:
    case TdRegSP: return 16;
    case TdRegPC: return 24;
    default: return index <= TdRegCC ? 8 : 0;
    }
  }
  // The value of the register an index names, at its own width.
  [[gnu::always_inline]] uint32_t Value(uint8_t index) const {
    switch (index) {
    case TdRegA: return a_;
    case TdRegX: return x_;
    case TdRegXL: return x_ & 0xFF;
    case TdRegXH: return x_ >> 8;
    case TdRegY: return y_;
    case TdRegYL: return y_ & 0xFF;
    case TdRegYH: return y_ >> 8;
    case TdRegSP: return sp_;
    case TdRegPC: return pc_;
    case TdRegPCL: return pc_ & 0xFF;
    case TdRegPCH: return (pc_ >> 8) & 0xFF;
    case TdRegPCE: return (pc_ >> 16) & 0xFF;
    case TdRegCC: return cc_;
    default: return 0;
    }
  }
  // Register-zone access: the register that the address and count name, its value most
  // significant byte first.
  int16_t ReadRegisterLocation(uint64_t address, uint32_t count, uint8_t* buffer);
  int16_t WriteRegisterLocation(uint64_t address, uint32_t count, const uint8_t* buffer);
  int16_t ReportIllegalWidth();
  void CopyPendingMirrors();

  TdKernelServices& services_;
  // A and CC are held wider than their 8 bits: a store of a byte may alias any object, so
  // after one the compiler would load every pointer of the executor again.
  uint16_t a_ = 0;
  uint16_t x_ = 0;
  uint16_t y_ = 0;
  uint32_t pc_ = 0;
  uint16_t sp_ = 0;
  uint16_t cc_ = 0;
  // Register indices whose block copy is due, one bit each.
  uint16_t pendingMirrors_ = 0;
  TduPagedMemory memory_;
  TdDecodeCache decodeCache_;
  TdZeroedArray<TduPagedMemory::Page*> fastPages_;
  TdTraceAddressSet* traceProvider_ = nullptr;
  bool startFound_ = false;
  std::string startText_;
  // "VREGS$$Base", looked up until it is found.
  std::optional<TdLocation> virtualRegisterBase_;
};
