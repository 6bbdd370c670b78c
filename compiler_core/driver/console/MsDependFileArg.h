// The option "dependencies": each occurrence asks for one list of the files the compilation
// depends on, "i" for include names only (the default), "m" for makefile rules.
#pragma once

#include "compiler_core/diag/cmdline/ClArg.h"

#include <string>
#include <vector>

struct MsDependRequest {
  bool includeNames = false;
  bool makefile = false;
  std::string file;  // after the setup: the list's derived path
  DiSourceRange range;
};

class MsDependFileArg final : public ClArgTwoParas, public ClSimpleHelp {
public:
  using MultiValue = MsDependRequest;

  MsDependFileArg();

  // flags: the text attached to the option item; file: the following item.
  void SetValues(const ClItem& flags, const ClItem& file) override;
  const MsDependRequest& Request() const { return request_; }
  void CollectValue(std::vector<MultiValue>& values) const { values.push_back(request_); }

private:
  MsDependRequest request_;
};
