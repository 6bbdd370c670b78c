// The link between the breakpoint dialog and its page: the page asks the dialog (the server)
// for the descriptor to edit and hands it the descriptors it makes or gives up.
#pragma once

#include <cstdint>

class BfUserBreakpointDescr;

class BfDialogServer {
public:
  // What a page tells its server about a descriptor.
  enum DescriptorNotice : int32_t { kNewDescriptor = 0, kChangedDescriptor = 1, kRemovedDescriptor = 2 };

  virtual ~BfDialogServer() = default;
  virtual void NotifyDescriptor(int32_t kind, BfUserBreakpointDescr* descriptor) = 0;
  // Null for a new breakpoint.
  virtual BfUserBreakpointDescr* GetDescriptor() = 0;
};

class BfDialogClient {
public:
  virtual ~BfDialogClient() = default;
  virtual void DetachDescriptor() = 0;
  virtual BfUserBreakpointDescr* GetDescriptor() = 0;

  // Null until the dialog showing the page sets itself.
  BfDialogServer* server = nullptr;
};
