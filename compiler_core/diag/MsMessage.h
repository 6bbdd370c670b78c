// The record the console hands to message handlers: kind, identity, range and the composed
// texts (the main text and its continuation lines), with a visitor over the kinds.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/diag/MsMessageContent.h"
#include "compiler_core/diag/MsgId.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

enum class MsMessageKind : uint32_t {
  InternalError = 0,
  OutOfMemory = 1,
  FatalError = 2,
  CommandLineError = 3,
  Error = 4,              // fixed level
  DiscretionaryError = 5, // level the user may change
  Warning = 6,
  Remark = 7,
  InfoText = 8,
  ImmediateText = 9,
  Dependency = 10,
  HandlerText = 11,
  OutputFile = 12,
  IncludeFile = 13,
};

class MsMessage {
public:
  class Visitor {
  public:
    virtual ~Visitor() = default;
    virtual void VisitInternalError() = 0;
    virtual void VisitOutOfMemory() = 0;
    virtual void VisitFatalError() = 0;
    virtual void VisitCommandLineError() = 0;
    virtual void VisitError() = 0;  // kinds 4 and 5
    virtual void VisitWarning() = 0;
    virtual void VisitRemark() = 0;
    virtual void VisitInfoText() = 0;
    virtual void VisitImmediateText() = 0;
    virtual void VisitHandlerText() = 0;
    virtual void VisitDependency() = 0;
    virtual void VisitOutputFile() = 0;
    virtual void VisitIncludeFile() = 0;
  };

  // A visitor that ignores every kind it does not override.
  class DefaultVisitor : public Visitor {
  public:
    void VisitInternalError() override {}
    void VisitOutOfMemory() override {}
    void VisitFatalError() override {}
    void VisitCommandLineError() override {}
    void VisitError() override {}
    void VisitWarning() override {}
    void VisitRemark() override {}
    void VisitInfoText() override {}
    void VisitImmediateText() override {}
    void VisitHandlerText() override {}
    void VisitDependency() override {}
    void VisitOutputFile() override {}
    void VisitIncludeFile() override {}
  };

  MsMessage(MsMessageKind kind, MsgId id, const DiSourceRange& range, MsMessageContentRef text)
      : kind_(kind), id_(id), range_(range), contents_{std::move(text)} {}

  MsMessageKind Kind() const { return kind_; }
  MsgId Id() const { return id_; }
  const DiSourceRange& Range() const { return range_; }
  const std::vector<MsMessageContentRef>& Contents() const { return contents_; }

  void AddContent(MsMessageContentRef content) { contents_.push_back(std::move(content)); }
  // Copy of this message with another kind (escalation turns messages into internal errors).
  MsMessage WithKind(MsMessageKind kind) const {
    MsMessage copy(*this);
    copy.kind_ = kind;
    return copy;
  }

  // Kinds 0 to 2 end the run once delivered.
  bool StopsRun() const { return uint32_t(kind_) <= uint32_t(MsMessageKind::FatalError); }

  void Visit(Visitor& visitor) const;
  void WriteContents(uint16_t& column, uint16_t width, uint8_t flag, std::ostream& stream) const;

private:
  MsMessageKind kind_;
  MsgId id_;
  DiSourceRange range_;
  std::vector<MsMessageContentRef> contents_;
};
