// The base of the stream adaptors: a stream buffer that takes the place of a stream's
// buffer for its lifetime and passes every character on to the buffer it replaced.
// It keeps no put area, so each character reaches overflow() where a subclass can
// transform it. Adaptors stacked on one stream must be destroyed in reverse order.
#pragma once

#include <iosfwd>
#include <streambuf>
#include <string_view>

class GeForwardingStreambuf : public std::streambuf {
public:
  explicit GeForwardingStreambuf(std::ios& stream);
  ~GeForwardingStreambuf() override;
  GeForwardingStreambuf(const GeForwardingStreambuf&) = delete;
  GeForwardingStreambuf& operator=(const GeForwardingStreambuf&) = delete;

  std::streambuf* Target() const { return target_; }
  std::ios& Stream() const { return stream_; }

  // Makes `buffer` the stream's buffer without clearing its error state (the standard
  // rdbuf() clears it); a null buffer sets the bad bit as well.
  static void InstallBuffer(std::ios& stream, std::streambuf* buffer);

protected:
  int_type overflow(int_type c) override;
  int_type underflow() override;
  int_type uflow() override;
  std::streambuf* setbuf(char_type* buffer, std::streamsize size) override;
  int sync() override;

  // Straight to the target, bypassing this adaptor's own transformation.
  int_type Forward(int_type c);
  bool ForwardText(std::string_view text);

  // Through this adaptor's own (possibly overridden) overflow().
  bool WriteBlanks(unsigned count);
  bool WriteText(std::string_view text);

private:
  std::ios& stream_;
  std::streambuf* target_;
};
