// Frames the output written to a stream in its scope: a top line before the first
// character, a prefix on every line and a bottom line at the end. Nothing is drawn when
// nothing is written. Subclasses change the frame through the three virtual lines.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

class GeBoxedOutputStreamAdaptor {
public:
  GeBoxedOutputStreamAdaptor(std::ios& stream, bool enabled);
  virtual ~GeBoxedOutputStreamAdaptor();
  GeBoxedOutputStreamAdaptor(const GeBoxedOutputStreamAdaptor&) = delete;
  GeBoxedOutputStreamAdaptor& operator=(const GeBoxedOutputStreamAdaptor&) = delete;

  virtual std::string TopLine() const;
  virtual std::string BottomLine() const;
  virtual std::string LinePrefix() const;

  class TyImpl;

private:
  std::unique_ptr<TyImpl> impl_;
};
