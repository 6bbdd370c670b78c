/* Calendar arithmetic for a real-time clock: a date-time value class compared by overloaded
   relational operators, advanced by seconds through a compound-assignment operator that
   carries into minutes, hours, days, months and years (leap years included), the days of a
   month from a const table, the weekday computed from the date, alarm matching against a
   mask of fields given as an enumeration, and a clock driver ticked from a one-second
   interrupt counting the alarms it raised. */
#include <stdint.h>

// Keeps a date and time as separate fields and moves it forward by carrying from seconds up to
// years. Clock adds one second per onSecond call and then asks its Alarm whether the new time
// matches, counting the hits. The constructor stores its arguments unchecked, so callers must pass
// a real date; the table lookups by month and the packed comparison key depend on that. Time only
// moves forward, as no subtraction is provided.
class DateTime {
public:
  DateTime(uint16_t year = 2000, uint8_t month = 1, uint8_t day = 1, uint8_t hour = 0, uint8_t minute = 0,
           uint8_t second = 0)
      : year_(year), month_(month), day_(day), hour_(hour), minute_(minute), second_(second) {}

  static bool leap(uint16_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
  // month must be 1..12, since it indexes the table directly. Century years not divisible by 400
  // get no extra day: February 1900 has 28.
  static uint8_t daysIn(uint16_t year, uint8_t month) {
    static const uint8_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (uint8_t)(days[month - 1] + (month == 2 && leap(year) ? 1 : 0));
  }

  DateTime &operator+=(uint32_t seconds) {
    // Each total is the old field plus the carry from the unit below. 23:59:30 plus 45 gives 75
    // seconds, so 15 stays and 1 carries; minutes reach 60 and hours 24, leaving 00:00:15 and one
    // day to add.
    uint32_t total = second_ + seconds;
    second_ = (uint8_t)(total % 60);
    total = minute_ + total / 60;
    minute_ = (uint8_t)(total % 60);
    total = hour_ + total / 60;
    hour_ = (uint8_t)(total % 24);
    // Days are stepped singly so that nextDay can apply each month's length; the cost grows with
    // the number of days added.
    for (uint32_t days = total / 24; days > 0; --days)
      nextDay();
    return *this;
  }

  /* 0 = Monday. */
  uint8_t weekday() const {
    static const uint8_t offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as part of the previous year, which puts the leap day at the end
    // of the counted year. For 29 February 2024, y is 2023 and the sum 2545 leaves 4 with Sunday
    // as 0, which the return line turns into 3, Thursday.
    uint16_t y = month_ < 3 ? (uint16_t)(year_ - 1) : year_;
    uint16_t sunday0 = (uint16_t)((y + y / 4 - y / 100 + y / 400 + offsets[month_ - 1] + day_) % 7);
    return (uint8_t)((sunday0 + 6) % 7);
  }

  uint32_t key() const {
    // Minute takes 6 bits, hour 5, day 5 and month 4, leaving 12 for the year, so the order holds
    // up to year 4095. Seconds no longer fit and are compared separately.
    return ((uint32_t)year_ << 20) | ((uint32_t)month_ << 16) | ((uint32_t)day_ << 11) | ((uint32_t)hour_ << 6) | minute_;
  }
  bool operator<(const DateTime &o) const { return key() < o.key() || (key() == o.key() && second_ < o.second_); }
  bool operator==(const DateTime &o) const { return key() == o.key() && second_ == o.second_; }
  bool operator!=(const DateTime &o) const { return !(*this == o); }
  bool operator<=(const DateTime &o) const { return !(o < *this); }

  uint16_t year() const { return year_; }
  uint8_t month() const { return month_; }
  uint8_t day() const { return day_; }
  uint8_t hour() const { return hour_; }
  uint8_t minute() const { return minute_; }
  uint8_t second() const { return second_; }

private:
  void nextDay() {
    // Relies on day_ being valid beforehand; month and year change only when the day runs past the
    // month's end.
    if (++day_ <= daysIn(year_, month_))
      return;
    day_ = 1;
    if (++month_ <= 12)
      return;
    month_ = 1;
    ++year_;
  }

  uint16_t year_;
  uint8_t month_;
  uint8_t day_;
  uint8_t hour_;
  uint8_t minute_;
  uint8_t second_;
};

class Alarm {
public:
  enum Field { Second = 0x01, Minute = 0x02, Hour = 0x04, Weekday = 0x08 };
  Alarm(const DateTime &when, uint8_t fields, uint8_t weekday = 0) : when_(when), fields_(fields), weekday_(weekday) {}
  // Fields outside the mask are ignored, so an empty mask matches every time. The date in when_ is
  // never consulted; the weekday comes from weekday_, with 0 for Monday.
  bool matches(const DateTime &now) const {
    if ((fields_ & Second) && now.second() != when_.second())
      return false;
    if ((fields_ & Minute) && now.minute() != when_.minute())
      return false;
    if ((fields_ & Hour) && now.hour() != when_.hour())
      return false;
    return !(fields_ & Weekday) || now.weekday() == weekday_;
  }

private:
  DateTime when_;
  uint8_t fields_;
  uint8_t weekday_;
};

class Clock {
public:
  Clock(const DateTime &start, const Alarm &alarm) : now_(start), alarm_(alarm), raised_(0) {}
  void onSecond() {
    // The time advances before the test, so the starting time itself never raises the alarm.
    now_ += 1;
    if (alarm_.matches(now_))
      ++raised_;
  }
  const DateTime &now() const { return now_; }
  uint8_t raised() const { return raised_; }

private:
  DateTime now_;
  Alarm alarm_;
  // Wraps to 0 after 255 alarms.
  uint8_t raised_;
};

int main() {
  DateTime t(2024, 2, 28, 23, 59, 30);
  t += 45;
  if (t.day() != 29 || t.month() != 2 || t.second() != 15 || t.weekday() != 3)
    return 1;
  t += 86400UL;
  if (t.month() != 3 || t.day() != 1)
    return 2;

  DateTime newYear(2023, 12, 31, 23, 59, 59);
  DateTime later = newYear;
  later += 1;
  if (later.year() != 2024 || later.month() != 1 || later.day() != 1 || later.hour() != 0)
    return 3;
  if (!(newYear < later) || later <= newYear || newYear == later || DateTime::daysIn(1900, 2) != 28)
    return 4;

  // Including Second limits the alarm to one tick, 7:30:00; with only Hour and Minute, the 11
  // ticks from 7:30:00 to 7:30:10 would all count.
  Alarm alarm(DateTime(2000, 1, 1, 7, 30, 0), Alarm::Hour | Alarm::Minute | Alarm::Second, 0);
  Clock clock(DateTime(2024, 6, 3, 7, 29, 50), alarm);
  for (uint8_t i = 0; i < 20; ++i)
    clock.onSecond();
  if (clock.raised() != 1 || clock.now().minute() != 30 || clock.now().second() != 10)
    return 5;
  return clock.now().weekday() == 0 && DateTime(2000, 1, 1).weekday() == 5 ? 0 : 6;
}
