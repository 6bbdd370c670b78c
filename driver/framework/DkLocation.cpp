// Zones, locations and the zone table over the kernel's entries.
#include "driver/framework/DkLocation.h"

#include "driver/framework/DkKernelCall.h"
#include "driver/framework/KernelContext.h"

#include <map>

namespace {

struct ZoneTable {
  std::map<int32_t, DkZoneInfo> byId;
  std::map<std::string, DkZoneInfo> byName;
  std::vector<int> ids;
  int32_t defaultId = 0;
  // The kernel's zone names are copied: its texts need not outlive the call.
  std::map<int32_t, std::string> names;
};

ZoneTable& Table() {
  static ZoneTable table;
  return table;
}

const DkZoneInfo& Info(int32_t id) {
  auto [it, added] = Table().byId.try_emplace(id, DkZoneInfo{});
  if (added) it->second.id = id;
  return it->second;
}

}  // namespace

DkZone::DkZone() : id_(Table().defaultId) {}

std::string DkZone::GetName() const {
  auto it = Table().names.find(id_);
  return it == Table().names.end() ? std::string() : it->second;
}
uint64_t DkZone::GetMinAddress() const { return Info(id_).lowest; }
uint64_t DkZone::GetMaxAddress() const { return Info(id_).highest; }
bool DkZone::IsRegular() const { return Info(id_).regular != 0; }
bool DkZone::IsVisible() const { return Info(id_).visible != 0; }
bool DkZone::IsBigEndian() const { return Info(id_).bigEndian != 0; }
uint16_t DkZone::GetBitsPerUnit() const { return static_cast<uint16_t>(Info(id_).bitsPerUnit); }
uint16_t DkZone::GetBytesPerUnit() const { return BytesForBits(GetBitsPerUnit()); }

bool DkLocation::IsValid() const {
  DkKernelLocation record = ToRecord();
  return KernelCall<DK_KERNEL_IsValidLocation>(static_cast<const DkKernelLocation*>(&record)) != 0;
}

bool DkLocation::operator==(const DkLocation& other) const {
  DkKernelLocation a = ToRecord(), b = other.ToRecord();
  return KernelCall<DK_KERNEL_CompareLocations>(static_cast<const DkKernelLocation*>(&a),
                                                static_cast<const DkKernelLocation*>(&b)) != 0;
}

bool DkLocation::operator<(const DkLocation& other) const {
  DkKernelLocation a = ToRecord(), b = other.ToRecord();
  return KernelCall<DK_KERNEL_LocationLess>(static_cast<const DkKernelLocation*>(&a),
                                            static_cast<const DkKernelLocation*>(&b)) != 0;
}

bool DkLocation::ConvertToZone(const DkZone& zone, DkLocation& out) const {
  DkKernelLocation record = ToRecord(), result{};
  if (!KernelCall<DK_KERNEL_ConvertLocationToZone>(static_cast<const DkKernelLocation*>(&record), zone.GetId(), &result))
    return false;
  out = DkLocation(result);
  return true;
}

bool DkLocation::Resolve(const KernelContext& context) {
  DkKernelLocation record = ToRecord(), result{};
  if (!KernelCall<DK_KERNEL_ResolveLocation>(context.GetHandle(), static_cast<const DkKernelLocation*>(&record), &result))
    return false;
  *this = DkLocation(result);
  return true;
}

bool DkLocation::Resolve() { return Resolve(KernelContext::Create()); }

std::string DkLocation::ToString() const {
  DkKernelLocation record = ToRecord();
  char text[256] = {};
  KernelCall<DK_KERNEL_LocationToText>(static_cast<const DkKernelLocation*>(&record), 256, static_cast<char*>(text));
  text[255] = '\0';
  return text;
}

std::ostream& operator<<(std::ostream& out, const DkLocation& location) { return out << location.ToString(); }

// Each memory access makes its own default context, so that a worker thread's
// reads share nothing with the host's thread.
int16_t DkLocation::Read8(int32_t n, void* b, int32_t u, bool f) const { return KernelContext::Create().MemoryOp180(*this, n, b, u, f); }
int16_t DkLocation::Read16(int32_t n, void* b, int32_t u, bool f) const { return KernelContext::Create().MemoryOp181(*this, n, b, u, f); }
int16_t DkLocation::Read32(int32_t n, void* b, int32_t u, bool f) const { return KernelContext::Create().MemoryOp182(*this, n, b, u, f); }
int16_t DkLocation::Access183(int32_t n, void* b, int32_t u, bool f) const { return KernelContext::Create().MemoryOp183(*this, n, b, u, f); }
int16_t DkLocation::Access184(int32_t n, void* b, int32_t u, bool f) const { return KernelContext::Create().MemoryOp184(*this, n, b, u, f); }
int16_t DkLocation::Access185(int32_t n, void* b, int32_t u, bool f) const { return KernelContext::Create().MemoryOp185(*this, n, b, u, f); }
int16_t DkLocation::Write32(int32_t n, void* b, int32_t u, bool f) const { return KernelContext::Create().MemoryOp186(*this, n, b, u, f); }
int16_t DkLocation::Access187(int32_t n, void* b, int32_t u, bool f) const { return KernelContext::Create().MemoryOp187(*this, n, b, u, f); }

int16_t BindZones() {
  BuildZoneTable();
  return 0;
}

void BuildZoneTable() {
  ZoneTable& table = Table();
  for (int i = 0; static_cast<int16_t>(i) < static_cast<int16_t>(KernelCall<DK_KERNEL_GetZoneCount>()); ++i) {
    DkZoneInfo info{};
    KernelCall<DK_KERNEL_GetZoneInfo>(i, &info);
    std::string name = info.name ? info.name : "";
    table.names[info.id] = name;
    info.name = nullptr;
    table.byId[info.id] = info;
    table.byName[name] = info;
    table.ids.push_back(info.id);
    if (i == 0) table.defaultId = info.id;
  }
}

void ClearZoneTable() {
  ZoneTable& table = Table();
  table.byId.clear();
  table.byName.clear();
  table.ids.clear();
  table.names.clear();
}

bool FindZoneByName(const std::string& name, int& id) {
  auto it = Table().byName.find(name);
  if (it == Table().byName.end()) return false;
  id = it->second.id;
  return true;
}

bool FindZoneById(int id, int& out) {
  for (int known : Table().ids)
    if (known == id) {
      out = id;
      return true;
    }
  return false;
}

void GetZoneIds(std::vector<int>& out) { out.insert(out.end(), Table().ids.begin(), Table().ids.end()); }

int32_t MakeZoneFromKind(uint8_t kind, uint64_t) {
  int32_t zone = 0;
  KernelCall<DK_KERNEL_GetZoneOfKind>(&zone, static_cast<int32_t>(kind));
  return zone;
}

// Units wider than 64 bits are not addressable here: they report 0 bytes, like
// a zone without units.
uint16_t BytesForBits(uint16_t bits) {
  if (bits == 0 || bits > 64) return 0;
  if (bits <= 8) return 1;
  if (bits <= 16) return 2;
  if (bits <= 32) return 4;
  return 8;
}
