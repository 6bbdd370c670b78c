// The settings accessor's checked operations.
#include "compiler_core/assembler/AsSettings.h"

#include "compiler_core/assembler/AsMessages.h"

namespace {
uintptr_t publishedContext = 0;
}

void AsSettingsConcrete::SetContext(uintptr_t value) {
  context = value;
  publishedContext = value;
}

void AsSettingsConcrete::SetKobinVersion(int32_t version) {
  if (version < 3)
    AsInternalError("AsSettingsConcrete::SetKobinVersion", "KOBIN must be version 10 or higher");
  kobinVersion = version;
}

uintptr_t AsPublishedContext() { return publishedContext; }
