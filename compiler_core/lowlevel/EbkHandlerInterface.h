// The common base of the target's plug-ins in the module handler: each knows the handler it
// is installed in.
#pragma once

class EbkHandler;

class EbkHandlerInterface {
public:
  EbkHandlerInterface() = default;
  EbkHandlerInterface(const EbkHandlerInterface&) = delete;
  EbkHandlerInterface& operator=(const EbkHandlerInterface&) = delete;
  virtual ~EbkHandlerInterface() = default;

  // Null until the handler is installed.
  EbkHandler* Owner() const { return owner_; }
  void SetOwner(EbkHandler* owner) { owner_ = owner; }

private:
  EbkHandler* owner_ = nullptr;
};
