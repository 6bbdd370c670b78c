// The wait cursor: shown from construction to destruction. The stand-in journals both,
// so a test sees which work ran under it.
#pragma once

class CWaitCursor {
public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};
