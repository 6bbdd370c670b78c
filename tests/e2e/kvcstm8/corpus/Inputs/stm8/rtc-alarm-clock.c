/* A clock on the real-time counter: the calendar registers as placed bit-field structures in
   binary-coded decimal, one handler bound to two vectors, __monitor routines that read the
   time consistently, the wake-up timer driving a halt loop, an alarm table in the EEPROM, a
   day-name table in far constant memory and the display digits in the tiny memory. */
#include <stdint.h>
#include <stdbool.h>

__intrinsic void __enable_interrupt(void);
__intrinsic void __halt(void);
__intrinsic void __wait_for_interrupt(void);

typedef struct {
  uint8_t units : 4;
  uint8_t tens : 3;
  uint8_t : 1;
} bcd7_t;

typedef struct {
  uint8_t units : 4;
  uint8_t tens : 2;
  uint8_t pm : 1;
  uint8_t : 1;
} rtc_hour_t;

typedef struct {
  uint8_t units : 4;
  uint8_t tens : 1;
  uint8_t weekday : 3;
} rtc_month_t;

__no_init volatile bcd7_t RTC_TR1 @ 0x5140;
__no_init volatile bcd7_t RTC_TR2 @ 0x5141;
__no_init volatile rtc_hour_t RTC_TR3 @ 0x5142;
__no_init volatile bcd7_t RTC_DR1 @ 0x5144;
__no_init volatile rtc_month_t RTC_DR2 @ 0x5145;
__no_init volatile uint8_t RTC_DR3 @ 0x5146;
__no_init volatile uint8_t RTC_ISR1 @ 0x514C;
__no_init volatile uint8_t RTC_ISR2 @ 0x514D;
__no_init volatile uint8_t RTC_WPR @ 0x5159;
__no_init volatile uint16_t RTC_WUTR @ 0x5154;
__no_init volatile uint8_t PC_ODR @ 0x500A;
__no_init volatile uint8_t PB_ODR @ 0x5005;

#define RTC_WUTF 0x04u
#define RTC_ALRAF 0x01u

struct clock_time {
  uint8_t hour, minute, second;
};

struct calendar_date {
  uint8_t day, month, weekday;
  uint16_t year;
};

struct alarm {
  struct clock_time at;
  uint8_t weekdays; /* one bit a day, Monday the lowest */
  bool enabled;
};

#define ALARMS 4
static __eeprom __no_init struct alarm alarms[ALARMS];

static const char __far day_names[7][4] = { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };

static __tiny uint8_t digits[4];
static __tiny volatile uint8_t wakeups;
static __tiny volatile bool alarm_ringing;

static uint8_t from_bcd(uint8_t tens, uint8_t units)
{
  return (uint8_t)(tens * 10u + units);
}

static __monitor struct clock_time read_time(void)
{
  struct clock_time t;
  /* Reading the first register freezes the others until the date is read. */
  t.second = from_bcd(RTC_TR1.tens, RTC_TR1.units);
  t.minute = from_bcd(RTC_TR2.tens, RTC_TR2.units);
  t.hour = from_bcd(RTC_TR3.tens, RTC_TR3.units) + (RTC_TR3.pm ? 12 : 0);
  (void)RTC_DR3;
  return t;
}

static __monitor void read_date(struct calendar_date *d)
{
  (void)RTC_TR1.units;
  d->day = from_bcd(RTC_DR1.tens, RTC_DR1.units);
  d->month = from_bcd(RTC_DR2.tens, RTC_DR2.units);
  d->weekday = RTC_DR2.weekday;
  d->year = (uint16_t)(2000u + from_bcd(RTC_DR3 >> 4, RTC_DR3 & 0x0Fu));
}

static bool alarm_due(const struct alarm __eeprom *a, const struct clock_time *now, uint8_t weekday)
{
  if (!a->enabled || !(a->weekdays & (1u << (weekday - 1))))
    return false;
  return a->at.hour == now->hour && a->at.minute == now->minute && now->second == 0;
}

static void show(const struct clock_time *t)
{
  digits[0] = t->hour / 10;
  digits[1] = t->hour % 10;
  digits[2] = t->minute / 10;
  digits[3] = t->minute % 10;
}

static const char __far *day_name(uint8_t weekday)
{
  return weekday >= 1 && weekday <= 7 ? day_names[weekday - 1] : "---";
}

/* The wake-up timer and the alarm share one handler. */
#pragma vector = 4, 5
__interrupt void rtc_events(void)
{
  if (RTC_ISR2 & RTC_WUTF) {
    RTC_ISR2 &= (uint8_t)~RTC_WUTF;
    ++wakeups;
  }
  if (RTC_ISR2 & RTC_ALRAF) {
    RTC_ISR2 &= (uint8_t)~RTC_ALRAF;
    alarm_ringing = true;
  }
}

static void set_alarm(uint8_t index, uint8_t hour, uint8_t minute, uint8_t days)
{
  if (index >= ALARMS)
    return;
  struct alarm a = { { hour, minute, 0 }, days, days != 0 };
  alarms[index] = a;
}

int main(void)
{
  RTC_WPR = 0xCA;
  RTC_WPR = 0x53;
  RTC_WUTR = 2047;
  __enable_interrupt();
  set_alarm(2, 12, 15, 0x7F);
  for (uint8_t round = 0; round < 60; ++round) {
    __halt();
    struct clock_time now = read_time();
    struct calendar_date today;
    read_date(&today);
    show(&now);
    for (uint8_t i = 0; i < ALARMS; ++i)
      if (alarm_due(&alarms[i], &now, today.weekday))
        alarm_ringing = true;
    PC_ODR = (uint8_t)(digits[3] | (day_name(today.weekday)[0] == 'S' ? 0x80u : 0));
    if (alarm_ringing) {
      PB_ODR ^= 0x20u;
      alarm_ringing = false;
    }
  }
  __wait_for_interrupt();
  return wakeups;
}
