// The listener behind one dependency list: writes every dependency notification (the files
// the front end opens, the command files) as a line of the list, plain or as a makefile rule.
#pragma once

#include "compiler_core/diag/MsMessageHandler.h"
#include "compiler_core/diag/MsOutputStream.h"
#include "compiler_core/driver/console/MsDependFileArg.h"

#include <iosfwd>
#include <string>

class MsDependHandler : public MsMessageHandler {
public:
  // Opens the list (Ms003 and a stop when it cannot); target names the object output.
  MsDependHandler(const MsDependRequest& request, const std::string& target);
  void Message(const MsMessage& message) override;
  // Closes the list: write and close failures are reported and remove the file.
  virtual void Finish();

private:
  MsDependRequest request_;
  MsOutputStream output_;
  std::string target_;
};

// Blanks as "\ " and "$" as "$$", as make reads them.
void EscapeMakefileText(std::ostream& stream, const std::string& text);
