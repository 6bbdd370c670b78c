// The interpreter's memory.
#include "tools/goir/GoIrMemory.h"

#include <stdexcept>

namespace {

// A gap keeps an access that runs off one object from landing in the next.
constexpr uint32_t kGap = 2;
constexpr uint32_t kAlign = 2;

// Rounds up: 5 becomes 6, and 4 stays 4.
uint32_t Aligned(uint32_t value) { return (value + kAlign - 1) / kAlign * kAlign; }

}  // namespace

uint32_t GoIrMemory::Allocate(uint32_t base, const std::string& name, uint32_t size) {
  // Both callers move their top before they call, so the test already counts the new object.
  if (staticTop_ + kGap > stackTop_) throw std::runtime_error("data memory is full");
  // An object of size 0 gets one byte, so that its address can still be found. All bytes start as
  // zero.
  objects_[base] = Object{name, std::vector<uint8_t>(size ? size : 1, 0)};
  return base;
}

uint32_t GoIrMemory::AllocateStatic(const std::string& name, uint32_t size, bool tiny) {
  // Packed data starts at 1 and holds the tiny data too.
  uint32_t& top = tiny && staticTop_ > tinyTop_ ? tinyTop_ : staticTop_;
  const uint32_t base = top;
  // Unpacked, 3 bytes at 0x100 move the top to 0x106: size, gap, then rounding. Packed, 3 bytes at
  // 1 move it to 4.
  top = (top + size + staticGap_ + staticAlign_ - 1) / staticAlign_ * staticAlign_;
  // Tiny data must end, gap included, by 0x100, where ordinary unpacked data begins.
  if (&top == &tinyTop_ && top > 0x100) throw std::runtime_error("the tiny data memory is full");
  statics_[name] = base;
  return Allocate(base, name, size);
}

uint32_t GoIrMemory::AllocateAutomatic(const std::string& name, uint32_t size) {
  // The gap lies above the object: 3 bytes take 6, so the first object goes to 0xDFFA.
  stackTop_ -= Aligned(size + kGap);
  return Allocate(stackTop_, name, size);
}

void GoIrMemory::ReleaseFrame(uint32_t mark) {
  // Objects made since the mark lie from the current top up to it; older frames start at the mark
  // or higher, static data lies below. Marks must therefore be released newest first.
  objects_.erase(objects_.lower_bound(stackTop_), objects_.lower_bound(mark));
  stackTop_ = mark;
}

const GoIrMemory::Object* GoIrMemory::Find(uint32_t address, uint32_t size, uint32_t* offset) const {
  // The candidate is the last object whose base is not above the address.
  auto after = objects_.upper_bound(address);
  if (after == objects_.begin()) return nullptr;
  const auto& [base, object] = *std::prev(after);
  // Added in 64 bits so that a large address cannot wrap. In a 4-byte object at 0x100, two bytes
  // at 0x102 fit and two at 0x103 do not.
  const uint64_t end = uint64_t(address) + size;
  if (end > uint64_t(base) + object.bytes.size()) return nullptr;
  *offset = address - base;
  return &object;
}

bool GoIrMemory::ReadBytes(uint32_t address, uint32_t size, uint8_t* bytes) const {
  uint32_t offset = 0;
  const Object* object = Find(address, size, &offset);
  if (!object) return false;
  for (uint32_t i = 0; i < size; ++i) bytes[i] = object->bytes[offset + i];
  return true;
}

bool GoIrMemory::WriteBytes(uint32_t address, uint32_t size, const uint8_t* bytes) {
  uint32_t offset = 0;
  Object* object = Find(address, size, &offset);
  if (!object) return false;
  for (uint32_t i = 0; i < size; ++i) object->bytes[offset + i] = bytes[i];
  return true;
}

bool GoIrMemory::Read(uint32_t address, uint32_t size, uint64_t* value) const {
  uint8_t bytes[8];
  if (size > 8 || !ReadBytes(address, size, bytes)) return false;
  uint64_t result = 0;
  // Big-endian bytes 0x12, 0x34 give 0x1234: the last byte lands in the low bits.
  for (uint32_t i = 0; i < size; ++i) result |= uint64_t(bytes[littleEndian_ ? i : size - 1 - i]) << (8 * i);
  *value = result;
  return true;
}

bool GoIrMemory::Write(uint32_t address, uint32_t size, uint64_t value) {
  uint8_t bytes[8];
  if (size > 8) return false;
  // The mirror of Read; value bits beyond `size` bytes are dropped.
  for (uint32_t i = 0; i < size; ++i) bytes[littleEndian_ ? i : size - 1 - i] = static_cast<uint8_t>(value >> (8 * i));
  return WriteBytes(address, size, bytes);
}

std::string GoIrMemory::Describe(uint32_t address) const {
  uint32_t offset = 0;
  const Object* object = Find(address, 1, &offset);
  return object ? object->name + "+" + std::to_string(offset) : std::string();
}

std::string GoIrMemory::DescribeEnd(uint32_t address) const {
  uint32_t offset = 0;
  // Looks up the byte before the address, with 0 excluded because subtracting would wrap. For a
  // 4-byte object at 0x100, address 0x104 gives offset 4.
  const Object* object = address == 0 ? nullptr : Find(address - 1, 1, &offset);
  return object && offset + 1 == object->bytes.size() ? object->name + "+" + std::to_string(offset + 1) : std::string();
}

const std::vector<uint8_t>* GoIrMemory::StaticBytes(const std::string& name) const {
  auto found = statics_.find(name);
  if (found == statics_.end()) return nullptr;
  // The pointer leads into the live object, so later writes show through it.
  return &objects_.at(found->second).bytes;
}
