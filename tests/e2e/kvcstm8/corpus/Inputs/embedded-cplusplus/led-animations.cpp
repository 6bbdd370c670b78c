/* LED animations on a small strip: colour values with a conversion to a packed 16-bit word and
   blending operators, pixels whose constructor has default arguments so that a strip is an array
   of them built by the default form, animation steps as classes behind a virtual interface
   (fade, chase, blink) with a static count of frames drawn, and a player that runs a playlist
   and tells through a conversion to bool whether anything is still playing. */
#include <stdint.h>

class Colour {
public:
  Colour(uint8_t r = 0, uint8_t g = 0, uint8_t b = 0) : r_(r), g_(g), b_(b) {}
  /* RGB565, as the strip's controller takes it. */
  operator uint16_t() const { return (uint16_t)(((r_ >> 3) << 11) | ((g_ >> 2) << 5) | (b_ >> 3)); }
  Colour scaled(uint8_t level) const {
    return Colour((uint8_t)((r_ * level) >> 8), (uint8_t)((g_ * level) >> 8), (uint8_t)((b_ * level) >> 8));
  }
  bool operator==(const Colour &o) const { return r_ == o.r_ && g_ == o.g_ && b_ == o.b_; }
  uint8_t red() const { return r_; }

private:
  uint8_t r_, g_, b_;
};

class Pixel {
public:
  Pixel(const Colour &colour = Colour(), uint8_t brightness = 255) : colour_(colour), brightness_(brightness) {}
  void set(const Colour &colour, uint8_t brightness = 255) {
    colour_ = colour;
    brightness_ = brightness;
  }
  uint16_t word() const { return colour_.scaled(brightness_); }
  const Colour &colour() const { return colour_; }

private:
  Colour colour_;
  uint8_t brightness_;
};

class Strip {
public:
  enum { Length = 8 };
  Pixel &operator[](uint8_t i) { return pixels_[i % Length]; }
  const Pixel &operator[](uint8_t i) const { return pixels_[i % Length]; }
  void fill(const Colour &colour, uint8_t brightness = 255) {
    for (uint8_t i = 0; i < Length; ++i)
      pixels_[i].set(colour, brightness);
  }
  uint8_t lit() const {
    uint8_t count = 0;
    for (uint8_t i = 0; i < Length; ++i)
      if (pixels_[i].word() != 0)
        ++count;
    return count;
  }

private:
  Pixel pixels_[Length];
};

class Animation {
public:
  explicit Animation(uint8_t frames) : left_(frames) {}
  virtual ~Animation() {}
  bool step(Strip &strip) {
    if (left_ == 0)
      return false;
    draw(strip, --left_);
    ++drawn_;
    return true;
  }
  static uint16_t drawn() { return drawn_; }

protected:
  virtual void draw(Strip &strip, uint8_t left) = 0;

private:
  uint8_t left_;
  static uint16_t drawn_;
};

uint16_t Animation::drawn_ = 0;

class Fade : public Animation {
public:
  Fade(const Colour &colour, uint8_t frames) : Animation(frames), colour_(colour), frames_(frames) {}

protected:
  virtual void draw(Strip &strip, uint8_t left) { strip.fill(colour_, (uint8_t)(left * 255u / frames_)); }

private:
  Colour colour_;
  uint8_t frames_;
};

class Chase : public Animation {
public:
  Chase(const Colour &colour, uint8_t laps) : Animation((uint8_t)(laps * Strip::Length)), colour_(colour), at_(0) {}

protected:
  virtual void draw(Strip &strip, uint8_t) {
    strip.fill(Colour());
    strip[at_++].set(colour_);
  }

private:
  Colour colour_;
  uint8_t at_;
};

class Player {
public:
  Player(Animation **list, uint8_t count) : list_(list), count_(count), current_(0) {}
  operator bool() const { return current_ < count_; }
  void tick(Strip &strip) {
    while (*this && !list_[current_]->step(strip))
      ++current_;
  }

private:
  Animation **list_;
  uint8_t count_;
  uint8_t current_;
};

int main() {
  Strip strip;
  if (strip.lit() != 0 || strip[3].word() != 0)
    return 1;
  const Colour white(255, 255, 255);
  if ((uint16_t)white != 0xFFFF || (uint16_t)Colour(255, 0, 0) != 0xF800)
    return 2;

  Fade fade(white, 4);
  Chase chase(Colour(0, 255, 0), 1);
  Animation *list[] = {&fade, &chase};
  Player player(list, 2);
  player.tick(strip);
  if (strip.lit() != Strip::Length || !(strip[0].colour() == white) || strip[0].word() == 0xFFFF)
    return 3;

  uint8_t ticks = 1;
  while (player) {
    player.tick(strip);
    ++ticks;
    if (ticks == 6 && (strip.lit() != 1 || strip[1].word() == 0))
      return 4;
  }
  return Animation::drawn() == 4 + Strip::Length && strip[7].word() != 0 ? 0 : 5;
}
