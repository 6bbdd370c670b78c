// A piece of composed message text, shared by reference count between a message and its
// copies. The application interface composes it; handlers only ask it to write itself.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <utility>

class MsMessageContentInterface {
public:
  virtual void AddRef() = 0;
  virtual void Release() = 0;
  // Writes the text indented by `indent`, wrapped at `width` (0: no wrapping), starting at
  // `column`, which is left at the column the writer ends in.
  virtual void Write(uint16_t indent, uint16_t& column, uint16_t width, uint8_t flag, std::ostream& stream) = 0;

protected:
  virtual ~MsMessageContentInterface() = default;
};

// A counted reference to a content, with the indent of its line within the message.
class MsMessageContentRef {
public:
  MsMessageContentRef(MsMessageContentInterface* content, uint32_t indent) : content_(content), indent_(indent) {}
  MsMessageContentRef(const MsMessageContentRef& other) : content_(other.content_), indent_(other.indent_) {
    if (content_) content_->AddRef();
  }
  MsMessageContentRef(MsMessageContentRef&& other) noexcept
      : content_(std::exchange(other.content_, nullptr)), indent_(other.indent_) {}
  MsMessageContentRef& operator=(MsMessageContentRef other) noexcept {
    std::swap(content_, other.content_);
    indent_ = other.indent_;
    return *this;
  }
  ~MsMessageContentRef() {
    if (content_) content_->Release();
  }

  MsMessageContentInterface* Content() const { return content_; }
  uint32_t Indent() const { return indent_; }

private:
  MsMessageContentInterface* content_;  // owns one reference
  uint32_t indent_;
};
