// Interrupt sources as the interrupt handler sees them, and the interrupt definition lines
// of the device description. A source decides whether its request stands and whether the
// CPU takes it; the handler decides when to raise it. Sources are shared between the
// handler's entries (an entry copied from list to list keeps pointing at the same source),
// so they are held through shared pointers and live as long as any entry needs them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TduSimReadWrite;

class TduInterrupt {
public:
  TduInterrupt(std::string definition, std::string name, uint32_t priority, uint32_t vector);
  virtual ~TduInterrupt() = default;
  TduInterrupt(const TduInterrupt&) = delete;
  TduInterrupt& operator=(const TduInterrupt&) = delete;

  virtual void SetRequest(uint64_t time, bool on) = 0;
  virtual bool IsRequested(uint64_t time) = 0;
  // Whether other pending instances of this source are entered with the accepted one.
  virtual bool EnterSameSourceTogether() { return false; }
  // Asks the CPU to take the interrupt now; on true it has entered it and `time` has
  // advanced by the entry's cycles.
  virtual bool Accept(uint64_t& time) = 0;
  // True for sources whose next activation is scheduled as soon as they are entered.
  virtual bool RearmOnEntry(bool) { return false; }

  std::string GetDefinition() const { return definition_; }
  std::string GetName() const { return name_; }
  uint32_t GetPriority() const { return priority_; }
  uint32_t GetSerial() const { return serial_; }
  uint32_t GetVector() const { return vector_; }

  void SetReadWrite(TduSimReadWrite* readWrite) { readWrite_ = readWrite; }
  TduSimReadWrite* ReadWrite() const { return readWrite_; }

  // The serial number the next source will take.
  static uint32_t PeekNextSerial();

private:
  uint32_t serial_;
  std::string definition_;
  std::string name_;
  uint32_t priority_;
  uint32_t vector_;
  TduSimReadWrite* readWrite_ = nullptr;
};

// Stands for an interrupt the handler is told about without a definition: the CPU never
// takes it and its request never stands.
class TduDummyInterrupt final : public TduInterrupt {
public:
  explicit TduDummyInterrupt(std::string name = "<unknown>") : TduInterrupt("", std::move(name), 0, 0) {}
  void SetRequest(uint64_t, bool) override {}
  bool IsRequested(uint64_t) override { return false; }
  bool Accept(uint64_t&) override { return false; }
};

// One interrupt definition line: the name and its parameters.
class TduInterruptType {
public:
  TduInterruptType() = default;
  // The name is the text's first word; the text is kept as given.
  explicit TduInterruptType(std::string text);

  std::string GetText() const { return text_; }
  std::string GetName() const { return name_; }
  // The definition becomes the name, one blank and the parameters.
  void SetParameters(const std::string& parameters) { text_ = name_ + " " + parameters; }

private:
  std::string text_;
  std::string name_;
};

class TduInterruptList {
public:
  bool Add(const TduInterruptType& type) {
    types_.push_back(type);
    return true;
  }
  // -1 when there is no element `index`.
  int SetParameters(size_t index, const std::string& parameters);
  size_t Count() const { return types_.size(); }
  // Empty text for an index past the end.
  std::string GetText(size_t index) const { return index < types_.size() ? types_[index].GetText() : std::string(); }
  std::string GetName(size_t index) const { return index < types_.size() ? types_[index].GetName() : std::string(); }

private:
  std::vector<TduInterruptType> types_;
};
