// The face of the front-end setup that the setup publishes for the targets: the target type
// interface and five operations of its own (target id, version, the environment variables).
#pragma once

#include "compiler_core/parser/tqf_specific/setup/PaTypeInit.h"

class PaSetupAccessor : public virtual PaTypeInit {
 public:
  // Kept as "0x%04x" for "__TID__".
  virtual void SetTid(uint16_t id) = 0;
  // The subversion is "A" to "Z" or a blank; only one version per run.
  virtual void SetVersion(int32_t version, char subVersion, int32_t build) = 0;
  virtual void SetVersion(int32_t major, int32_t minor, int32_t subVersion, int32_t build) = 0;
  virtual void SetIncludeVariableName(const std::string& name) = 0;
  virtual void SetSecondVariableName(const std::string& name) = 0;
};
