// Segment records: which kinds hold writable data.
#include "compiler_core/codegen/base/BeSegment.h"

#include "compiler_core/util/FatalGeneralError.h"

bool BeSegment::IsWritable() const {
  switch (kind_) {
    case 3:
    case 6:
    case 9:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
      return true;
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
    case 7:
    case 8:
    case 10:
    case 11:
      return false;
    default:
      FatalGeneralErrorF("BeSegment::IsWritable - Unknown segment kind: %d", kind_);
  }
}

const BeSegment* BeAllSegments::Find(const std::string& name) const {
  auto found = segments_.find(name);
  return found == segments_.end() ? nullptr : found->second.get();
}
