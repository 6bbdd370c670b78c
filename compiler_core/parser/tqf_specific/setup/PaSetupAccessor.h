// The face of the front-end setup that the setup publishes for the targets: the target type
// interface and five operations of its own (target id, version, include variable, a text).
#pragma once

#include "compiler_core/parser/tqf_specific/setup/PaTypeInit.h"

class PaSetupAccessor : public virtual PaTypeInit {
 public:
  // Kept as "0x%04x".
  virtual void SetTargetId(uint16_t id) = 0;
  // The letter is "A" to "Z" or a blank; only one version per run.
  virtual void SetVersion(int32_t version, char subVersion, int32_t patch) = 0;
  virtual void SetVersionNumbers(int32_t major, int32_t minor, int32_t patch, int32_t build) = 0;
  virtual void SetIncludeEnvironmentVariable(const std::string& name) = 0;
  virtual void SetAccessorText(const std::string& text) = 0;
};
