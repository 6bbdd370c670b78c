// A resource made of several real resources, such as a register pair: its parts from the
// least significant bits up, each a real resource or a gap of unused bits, with their sizes.
#pragma once

#include <cstdint>
#include <vector>

class EctVirtualResource {
public:
  void Clear();
  void AddPart(int resource, uint32_t size);
  void AddGap(uint32_t size);

  uint32_t PartCount() const { return uint32_t(parts_.size()); }
  uint32_t TotalSize() const { return totalSize_; }
  // The part's resource (-1 for a gap) and size; true for a real resource.
  bool GetPart(uint32_t index, int& resource, uint32_t& size) const;

private:
  uint32_t totalSize_ = 0;
  std::vector<int> parts_;
  std::vector<uint32_t> sizes_;
};
