// Dialogs by name: a dialog class registers an invoker under its name, and the
// driver opens it by that name with a pointer to the data it edits. In the
// Eclipse mode a dialog goes to the front end as a property tree.
#pragma once

#include "platform/orvikcore/IfPropertyTree.h"

#include <string>

class DfDlgInvoker {
public:
  // Registers the invoker under name; a later invoker of the same name replaces it.
  explicit DfDlgInvoker(const std::string& name);
  DfDlgInvoker(const DfDlgInvoker&) = delete;
  DfDlgInvoker& operator=(const DfDlgInvoker&) = delete;

  // Leaves the registry unless a later invoker took the name: no lookup ever
  // finds an invoker that is gone.
  virtual ~DfDlgInvoker();

  // Runs the dialog on data; a result code (0 OK).
  virtual int Invoke(void* data) = 0;

private:
  std::string name_;
};

DfDlgInvoker* FindDlgInvoker(const std::string& name);
// The invoker's result; 0, data untouched, when nothing is registered under name,
// so that callers go on with their data as it was.
int InvokeDlg(const std::string& name, void* data);
// The dialog service's result for the named dialog of the front end, which reads
// and may change the tree; 1 (cancelled) when the front end has no dialog service.
int InvokeFrontendDialog(const std::string& name, IfPropertyTree* tree);
