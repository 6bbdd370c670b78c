// "--preprocess[=flags] file": the preprocessed-text request with its flags c (keep
// comments), n (preprocess only) and l (emit #line directives).
#pragma once

#include "compiler_core/diag/cmdline/ClArg.h"

class PaPreprocFileArg final : public ClArgTwoParas, public ClSimpleHelp {
 public:
  PaPreprocFileArg();

  void SetValues(const ClItem& attached, const ClItem& separate) override;

  const std::string& File() const { return file_; }
  bool KeepComments() const { return keepComments_; }
  bool PreprocessOnly() const { return preprocessOnly_; }
  bool EmitLineDirectives() const { return emitLineDirectives_; }

 private:
  std::string file_;
  bool keepComments_ = false;
  bool preprocessOnly_ = false;
  bool emitLineDirectives_ = false;
};
