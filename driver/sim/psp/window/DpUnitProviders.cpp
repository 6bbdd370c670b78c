// The unit and register providers of unit windows.
#include "driver/sim/psp/window/DpUnitProviders.h"

#include "driver/framework/DkLocation.h"
#include "driver/sim/psp/window/DpFormItem.h"

namespace {

// The unit registered under the name now; none outside a session with peripheral simulation.
DpPspUnit* FindUnitNow(const std::string& name) {
  // The simulator is tested first, so no lookup takes place without one. Providers call this only
  // on construction; one made too early keeps a null unit and does not look again.
  return DpModuleSimulator() ? DpPspUnit::FindUnit(name) : nullptr;
}

// Only the low 16 bits decide: 0x00010000 is a success, 0x00010001 is not.
constexpr bool Succeeded(int32_t result) { return (result & 0xFFFF) == 0; }

// The kernel answers a memory access with the number of units it moved.
constexpr bool MovedOneUnit(int16_t result) { return result == 1; }

}  // namespace

// Packs the bits chosen by the mask into a dense number, highest first. Value 0xB4 with mask 0x8C
// picks bits 7, 3 and 2, which are 1, 0 and 1, giving 5. Bits from 32 up are skipped, because
// shifting that far is undefined. A width of 0 gives 0.
uint32_t ExtractBits(uint32_t value, uint32_t width, uint32_t mask) {
  uint32_t result = 0;
  for (uint32_t bit = width; bit-- > 0;)
    if (bit < 32 && (mask >> bit) & 1)
      result = result * 2 + ((value >> bit) & 1);
  return result;
}

// The reverse of ExtractBits: the lowest bit of v goes to the lowest masked position. Old 0xB4
// with v = 2 and mask 0x8C clears bit 2, sets bit 3 and clears bit 7, giving 0x38. Unmasked bits
// survive, and bits of v beyond the mask are dropped.
uint32_t InsertBits(uint32_t old, uint32_t v, uint32_t width, uint32_t mask) {
  for (uint32_t bit = 0; bit < width && bit < 32; ++bit) {
    if (!((mask >> bit) & 1))
      continue;
    old = (old & ~(1u << bit)) | ((v & 1) << bit);
    // Shifted only after a masked position has been filled, so gaps in the mask use up no bits of
    // v.
    v >>= 1;
  }
  return old;
}

DpUnitDataProvider::DpUnitDataProvider(std::string unitName, int index)
    : unitName_(std::move(unitName)), index_(index), unit_(FindUnitNow(unitName_)) {}

uint32_t DpUnitDataProvider::ReadItem() const {
  uint32_t value = 0;
  // Without a unit the item reads as 0, while WriteItem reports failure.
  if (unit_)
    unit_->ReadData(static_cast<uint32_t>(index_), value);
  return value;
}

bool DpUnitDataProvider::WriteItem(uint32_t value) const {
  return unit_ && unit_->WriteData(static_cast<uint32_t>(index_), value);
}

int DpUnitDataProvider::Get() { return static_cast<int>(ReadItem()); }

bool DpUnitDataProvider::Set(int value) { return WriteItem(static_cast<uint32_t>(value)); }

DpUnitBitsProvider::DpUnitBitsProvider(std::string unitName, int index, uint32_t mask, uint32_t width)
    : DpUnitDataProvider(std::move(unitName), index), mask_(mask), width_(width) {}

int DpUnitBitsProvider::Get() { return static_cast<int>(ExtractBits(ReadItem(), width_, mask_)); }

bool DpUnitBitsProvider::Set(int value) {
  // The item is read first so that the bits outside the mask are written back as they were.
  return WriteItem(InsertBits(ReadItem(), static_cast<uint32_t>(value), width_, mask_));
}

DpUnitOutputProvider::DpUnitOutputProvider(std::string unitName, int index, int reserved)
    : unitName_(std::move(unitName)), index_(index), unit_(FindUnitNow(unitName_)), reserved_(reserved) {}

bool DpUnitOutputProvider::Set(int value) {
  lastValue_ = value;
  // The simulator is tested again because the session may have ended since construction. The value
  // is remembered and true returned even when there is nothing to drive.
  if (unit_ && DpModuleSimulator())
    DpModuleSimulator()->InjectInput(unit_, index_, static_cast<uint32_t>(value));
  return true;
}

DpUnitInputProvider::DpUnitInputProvider(std::string unitName, int index, DpFormItem* listener)
    : unitName_(std::move(unitName)), index_(index), unit_(FindUnitNow(unitName_)), listener_(listener) {
  // A unit was found, so FindUnitNow has just seen a simulator. The connection hands out this
  // object's address, and the destructor must undo it with the same unit, index and kind.
  if (unit_)
    DpModuleSimulator()->Connect(unit_, index_, this, kInput, 0xFFFFFFFFu);
}

DpUnitInputProvider::~DpUnitInputProvider() {
  if (unit_ && DpModuleSimulator())
    DpModuleSimulator()->Disconnect(unit_, index_, this, kInput);
}

void DpUnitInputProvider::HandleInput(int32_t, uint32_t value) {
  // Repeated values stop here, so the form item is marked only on a real change. The new value is
  // stored before the listener hears of it.
  if (value == lastValue_)
    return;
  lastValue_ = value;
  if (listener_)
    listener_->MarkChanged();
}

DpFullRegProvider::DpFullRegProvider(std::string registerName)
    : valid_(false), registerName_(std::move(registerName)) {
  // An unknown register leaves valid_ false: reads then give 0 and writes return false, without
  // touching info_.
  valid_ = Succeeded(LookupLocationInfo(registerName_, info_, 1));
}

uint32_t DpFullRegProvider::ValueBits() const { return static_cast<uint8_t>(info_.values[0]); }

uint32_t DpFullRegProvider::ReadRegister() const {
  uint32_t value = 0;
  if (!valid_ || !MovedOneUnit(info_.first.Read32(1, &value, static_cast<int32_t>(ValueBits()), false)))
    return 0;
  return value;
}

bool DpFullRegProvider::WriteRegister(uint32_t value) const {
  return valid_ && MovedOneUnit(info_.first.Write32(1, &value, static_cast<int32_t>(ValueBits()), false));
}

int DpFullRegProvider::Get() { return static_cast<int>(ReadRegister()); }

bool DpFullRegProvider::Set(int value) { return WriteRegister(static_cast<uint32_t>(value)); }

DpRegBitsProvider::DpRegBitsProvider(std::string registerName, uint32_t mask)
    : DpFullRegProvider(std::move(registerName)), mask_(mask) {}

int DpRegBitsProvider::Get() { return static_cast<int>(ExtractBits(ReadRegister(), ValueBits(), mask_)); }

bool DpRegBitsProvider::Set(int value) {
  // Read, change the masked bits, write back, with the register's own width as the limit for the
  // mask.
  return WriteRegister(InsertBits(ReadRegister(), static_cast<uint32_t>(value), ValueBits(), mask_));
}

DpRegBitInvProvider::DpRegBitInvProvider(std::string registerName, uint32_t bit)
    : DpRegBitsProvider(std::move(registerName), 1u << (bit % 32)) {}

// The mask has a single bit, so the base returns 0 or 1 and this swaps them. Set mirrors it: 0
// sets the bit, any other value clears it.
int DpRegBitInvProvider::Get() { return DpRegBitsProvider::Get() == 0 ? 1 : 0; }

bool DpRegBitInvProvider::Set(int value) { return DpRegBitsProvider::Set(value == 0 ? 1 : 0); }

// The factories return a plain new object that nothing here deletes, so the caller has to. For an
// input provider that deletion is also what disconnects it from the simulator.
DpInfoProvider* MakeUnitDataProvider(const std::string& unitName, int index) {
  return new DpUnitDataProvider(unitName, index);
}
DpInfoProvider* MakeUnitBitsProvider(const std::string& unitName, int index, uint32_t mask, uint32_t width) {
  return new DpUnitBitsProvider(unitName, index, mask, width);
}
DpInfoProvider* MakeUnitOutputProvider(const std::string& unitName, int index, int reserved) {
  return new DpUnitOutputProvider(unitName, index, reserved);
}
DpInfoProvider* MakeUnitInputProvider(const std::string& unitName, int index, DpFormItem* listener) {
  return new DpUnitInputProvider(unitName, index, listener);
}
DpInfoProvider* MakeFullRegProvider(const std::string& registerName) { return new DpFullRegProvider(registerName); }
DpInfoProvider* MakeRegBitsProvider(const std::string& registerName, uint32_t mask) {
  return new DpRegBitsProvider(registerName, mask);
}
DpInfoProvider* MakeRegBitInvProvider(const std::string& registerName, uint32_t bit) {
  return new DpRegBitInvProvider(registerName, bit);
}
