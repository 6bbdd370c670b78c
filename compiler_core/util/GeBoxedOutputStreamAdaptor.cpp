// The framing stream buffer behind GeBoxedOutputStreamAdaptor. The frame's lines are taken
// from the owner at the first character, while the owner is whole; the bottom line is kept
// because the owner's subclass is gone by the time the frame is closed.
#include "compiler_core/util/GeBoxedOutputStreamAdaptor.h"

#include "compiler_core/util/GePrefixStreamAdaptor.h"

class GeBoxedOutputStreamAdaptor::TyImpl : public GePrefixStreamAdaptor {
public:
  TyImpl(std::ios& stream, const GeBoxedOutputStreamAdaptor& owner)
      : GePrefixStreamAdaptor(stream), owner_(owner) {}
  ~TyImpl() override {
    if (started_) ForwardText(bottom_);
  }

protected:
  int_type overflow(int_type c) override {
    if (!started_ && !traits_type::eq_int_type(c, traits_type::eof())) {
      started_ = true;
      if (!ForwardText(owner_.TopLine())) return traits_type::eof();
      SetPrefix(owner_.LinePrefix());
      bottom_ = owner_.BottomLine();
    }
    return GePrefixStreamAdaptor::overflow(c);
  }

private:
  bool started_ = false;
  const GeBoxedOutputStreamAdaptor& owner_;
  std::string bottom_;
};

GeBoxedOutputStreamAdaptor::GeBoxedOutputStreamAdaptor(std::ios& stream, bool enabled) {
  if (enabled) impl_ = std::make_unique<TyImpl>(stream, *this);
}

GeBoxedOutputStreamAdaptor::~GeBoxedOutputStreamAdaptor() = default;

std::string GeBoxedOutputStreamAdaptor::TopLine() const { return "/--------------------\n"; }

std::string GeBoxedOutputStreamAdaptor::BottomLine() const { return "\\--------------------\n"; }

std::string GeBoxedOutputStreamAdaptor::LinePrefix() const { return "| "; }
