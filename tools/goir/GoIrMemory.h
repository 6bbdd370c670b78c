// The interpreter's memory: objects (static data, automatic variables of each frame,
// temporaries) at addresses of a 16-bit space with a gap between neighbours, read and
// written in the target's byte order. Every access must fall inside one object.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GoIrMemory {
public:
  // Packed static data starts at address 1 and lies without gaps in the order it is placed,
  // as a simple linker lays out uninitialised data, so that pointers stored in it can be
  // compared with another program's memory.
  GoIrMemory(bool littleEndian, bool packed)
      : littleEndian_(littleEndian), staticTop_(packed ? 1 : 0x0100), staticGap_(packed ? 0 : 2),
        staticAlign_(packed ? 1 : 2) {}

  // Static data goes up from the bottom, frames down from the top of the data space; data
  // reached through one-byte pointers goes into the first 256 bytes.
  uint32_t AllocateStatic(const std::string& name, uint32_t size, bool tiny = false);
  uint32_t AllocateAutomatic(const std::string& name, uint32_t size);
  // Releases the automatic objects made after the mark (the end of a frame).
  uint32_t FrameMark() const { return stackTop_; }
  void ReleaseFrame(uint32_t mark);

  // An access that does not fit one object answers false and leaves everything alone.
  bool Read(uint32_t address, uint32_t size, uint64_t* value) const;
  bool Write(uint32_t address, uint32_t size, uint64_t value);
  bool ReadBytes(uint32_t address, uint32_t size, uint8_t* bytes) const;
  bool WriteBytes(uint32_t address, uint32_t size, const uint8_t* bytes);
  // The name of the object at the address and the offset into it; empty outside every object.
  std::string Describe(uint32_t address) const;
  // The same for the address just past an object's last byte ("name+size"); empty when none ends
  // there.
  std::string DescribeEnd(uint32_t address) const;
  // The bytes of a static object by name; null when there is none.
  const std::vector<uint8_t>* StaticBytes(const std::string& name) const;

private:
  struct Object {
    std::string name;
    std::vector<uint8_t> bytes;
  };
  const Object* Find(uint32_t address, uint32_t size, uint32_t* offset) const;
  Object* Find(uint32_t address, uint32_t size, uint32_t* offset) {
    return const_cast<Object*>(static_cast<const GoIrMemory*>(this)->Find(address, size, offset));
  }
  uint32_t Allocate(uint32_t base, const std::string& name, uint32_t size);

  bool littleEndian_;
  uint32_t tinyTop_ = 1;
  uint32_t staticTop_;
  uint32_t staticGap_;
  uint32_t staticAlign_;
  uint32_t stackTop_ = 0xE000;
  // Keyed by base address, which is what an access looks up.
  std::map<uint32_t, Object> objects_;
  std::map<std::string, uint32_t> statics_;
};
