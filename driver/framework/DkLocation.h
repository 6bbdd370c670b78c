// Places in the debugged target as the kernel names them: a memory zone and an
// address. The zone table is the driver's copy of the kernel's zone descriptions,
// made once when the session starts.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class KernelContext;

class DkZone {
public:
  DkZone();
  explicit DkZone(int32_t id) : id_(id) {}

  int32_t GetId() const { return id_; }
  bool operator==(const DkZone& other) const { return id_ == other.id_; }

  // From the zone table; a zone the kernel did not report is empty (no name,
  // bounds 0, flags false, 0 bits per unit).
  std::string GetName() const;
  uint64_t GetMinAddress() const;
  uint64_t GetMaxAddress() const;
  bool IsRegular() const;
  bool IsVisible() const;
  bool IsBigEndian() const;
  uint16_t GetBitsPerUnit() const;
  uint16_t GetBytesPerUnit() const;

private:
  int32_t id_;
};

class DkLocation {
public:
  DkLocation() = default;
  DkLocation(const DkZone& zone, uint64_t address) : zone_(zone), address_(address) {}
  DkLocation(int32_t zoneId, uint64_t address) : zone_(zoneId), address_(address) {}
  explicit DkLocation(const DkKernelLocation& record) : zone_(record.zone), address_(record.address) {}

  const DkZone& GetZone() const { return zone_; }
  uint64_t GetAddress() const { return address_; }
  DkKernelLocation ToRecord() const { return {zone_.GetId(), 0, address_}; }

  bool IsValid() const;
  bool operator==(const DkLocation& other) const;
  bool operator!=(const DkLocation& other) const { return !(*this == other); }
  bool operator<(const DkLocation& other) const;
  bool operator>(const DkLocation& other) const { return other < *this; }
  bool operator<=(const DkLocation& other) const { return !(*this > other); }
  bool operator>=(const DkLocation& other) const { return !(*this < other); }

  // out is written only when the kernel converts or resolves the place.
  bool ConvertToZone(const DkZone& zone, DkLocation& out) const;
  bool Resolve(const KernelContext& context);
  bool Resolve();

  DkLocation& operator+=(uint64_t value) {
    address_ += value;
    return *this;
  }
  DkLocation operator+(uint32_t value) const { return DkLocation(zone_, address_ + value); }
  // The zones are not compared.
  int64_t operator-(const DkLocation& other) const { return static_cast<int64_t>(address_ - other.address_); }

  std::string ToString() const;

  // Each makes a new default context and moves count units of unitBits bits;
  // the kernel's answer (the units moved) is returned.
  int16_t Read8(int32_t count, void* buffer, int32_t unitBits, bool flag) const;
  int16_t Read16(int32_t count, void* buffer, int32_t unitBits, bool flag) const;
  int16_t Read32(int32_t count, void* buffer, int32_t unitBits, bool flag) const;
  int16_t Access183(int32_t count, void* buffer, int32_t unitBits, bool flag) const;
  int16_t Access184(int32_t count, void* buffer, int32_t unitBits, bool flag) const;
  int16_t Access185(int32_t count, void* buffer, int32_t unitBits, bool flag) const;
  int16_t Write32(int32_t count, void* buffer, int32_t unitBits, bool flag) const;
  int16_t Access187(int32_t count, void* buffer, int32_t unitBits, bool flag) const;

private:
  DkZone zone_;
  uint64_t address_ = 0;
};

std::ostream& operator<<(std::ostream& out, const DkLocation& location);

// The zone table.
int16_t BindZones();
void BuildZoneTable();
void ClearZoneTable();
bool FindZoneByName(const std::string& name, int& id);
bool FindZoneById(int id, int& out);
void GetZoneIds(std::vector<int>& out);
int32_t MakeZoneFromKind(uint8_t kind, uint64_t value);
uint16_t BytesForBits(uint16_t bits);

// The kernel asks a remapper, through the plug-in callbacks, to translate places.
class DkLocationRemapper {
public:
  virtual ~DkLocationRemapper() = default;
  virtual int32_t RemapLocation1(const DkLocation& location, int32_t a, int32_t b, int32_t c) = 0;
  virtual int32_t RemapLocation2(const DkLocation& location, int32_t a, int32_t b, int32_t c) = 0;
  virtual int16_t GetRemappedLocation(DkLocation& location) = 0;
  virtual uint64_t GetRemappedValue(const DkLocation& location) = 0;
  virtual bool RemapperFlag() = 0;
};
