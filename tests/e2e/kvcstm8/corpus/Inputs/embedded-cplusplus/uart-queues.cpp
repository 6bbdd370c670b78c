/* A UART driver over a register block reached through a volatile pointer: transmit and receive
   queues are ring buffers of one class with a static count of overruns shared by all of them,
   inline accessors, a line reader with a default terminator, and an interrupt-style service
   routine that moves bytes between the registers and the queues. */
#include <stdint.h>

// Exercises a queued UART driver against a register block in plain memory. write() and readLine()
// touch only the queues, while service() alone moves data between queues and registers, so nothing
// is sent or received until it is called. The test plays the hardware's part by setting status and
// data before each service() call. A full queue refuses the new byte and adds to an overrun count
// that both directions share.
struct UartRegisters {
  volatile uint8_t status;
  volatile uint8_t data;
  volatile uint8_t baudLow;
  volatile uint8_t baudHigh;
  volatile uint8_t control1;
  volatile uint8_t control2;
};

static UartRegisters simulatedUart;

class ByteQueue {
public:
  enum { Capacity = 16 };
  ByteQueue() : head_(0), tail_(0), count_(0) {}
  bool empty() const { return count_ == 0; }
  bool full() const { return count_ == Capacity; }
  uint8_t size() const { return count_; }
  bool push(uint8_t value) {
    if (full()) {
      ++overruns_;
      return false;
    }
    buffer_[head_] = value;
    head_ = next(head_);
    // head_ equals tail_ both when the queue is empty and when it is full, so count_ is what tells
    // the two apart and all 16 slots can be used.
    ++count_;
    return true;
  }
  bool pop(uint8_t &value) {
    if (empty())
      return false;
    value = buffer_[tail_];
    tail_ = next(tail_);
    --count_;
    return true;
  }
  void clear() { head_ = tail_ = count_ = 0; }
  static uint16_t overruns() { return overruns_; }

private:
  static uint8_t next(uint8_t index) { return (uint8_t)((index + 1) % Capacity); }
  uint8_t buffer_[Capacity];
  uint8_t head_;
  uint8_t tail_;
  uint8_t count_;
  static uint16_t overruns_;
};

uint16_t ByteQueue::overruns_ = 0;

class Uart {
public:
  enum Status { ReceiveFull = 0x20, TransmitEmpty = 0x80 };
  enum Control { ReceiveEnable = 0x04, TransmitEnable = 0x08, ReceiveInterrupt = 0x20 };

  explicit Uart(UartRegisters &registers) : regs_(registers) {}

  void open(uint32_t clock, uint32_t baud = 9600) {
    // The division truncates: 16000000 / 9600 gives 1666 and 16000000 / 115200 gives 138. baud
    // must not be zero.
    uint16_t divider = (uint16_t)(clock / baud);
    regs_.baudHigh = (uint8_t)(((divider >> 4) & 0xF0) | (divider & 0x0F));
    regs_.baudLow = (uint8_t)(divider >> 4);
    regs_.control2 = ReceiveEnable | TransmitEnable | ReceiveInterrupt;
  }

  inline bool writable() const { return (regs_.status & TransmitEmpty) != 0; }
  inline bool readable() const { return (regs_.status & ReceiveFull) != 0; }

  bool write(uint8_t byte) { return tx_.push(byte); }
  uint8_t write(const char *text) {
    uint8_t written = 0;
    // Stops at the first refused byte, so the result tells the caller where to resume and a long
    // text adds only one overrun.
    while (*text != '\0' && write((uint8_t)*text++))
      ++written;
    return written;
  }

  uint8_t readLine(char *line, uint8_t size, char terminator = '\n') {
    uint8_t length = 0;
    uint8_t byte;
    // Space is checked before popping, so a byte that does not fit stays queued for the next call.
    // An empty queue also ends the line, so a partial line looks like a complete one. size must be
    // at least 1 for the terminator.
    while (length + 1 < size && rx_.pop(byte)) {
      if ((char)byte == terminator)
        break;
      line[length++] = (char)byte;
    }
    line[length] = '\0';
    return length;
  }

  void service() {
    if (readable())
      rx_.push(regs_.data);
    uint8_t byte;
    // The register is tested first because pop() removes the byte, which would be lost if it could
    // not be sent.
    if (writable() && tx_.pop(byte))
      regs_.data = byte;
  }

  const ByteQueue &transmitQueue() const { return tx_; }

private:
  UartRegisters &regs_;
  ByteQueue rx_;
  ByteQueue tx_;
};

static void feed(Uart &uart, UartRegisters &regs, const char *text) {
  while (*text != '\0') {
    regs.data = (uint8_t)*text++;
    regs.status = Uart::ReceiveFull;
    uart.service();
  }
  // Clearing the status keeps a later service() from receiving the last byte again.
  regs.status = 0;
}

static int compare(const char *a, const char *b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  // The casts make the result independent of whether char is signed.
  return (unsigned char)*a - (unsigned char)*b;
}

int main() {
  Uart uart(simulatedUart);
  uart.open(16000000UL);
  uart.open(16000000UL, 115200UL);
  if (simulatedUart.control2 != (Uart::ReceiveEnable | Uart::TransmitEnable | Uart::ReceiveInterrupt))
    return 1;

  feed(uart, simulatedUart, "led on\nx");
  char line[12];
  if (uart.readLine(line, sizeof line) != 6 || compare(line, "led on") != 0)
    return 2;
  // The "x" left behind "led on\n" is itself the terminator here, so it is consumed and the line
  // is empty.
  if (uart.readLine(line, sizeof line, 'x') != 0)
    return 3;

  if (uart.write("0123456789abcdefXYZ") != ByteQueue::Capacity)
    return 4;
  if (ByteQueue::overruns() != 1 || !uart.transmitQueue().full())
    return 5;

  uint8_t sent = 0;
  // Four more passes than queued bytes: they find the queue empty, leave data at 0 and are not
  // counted.
  for (uint8_t i = 0; i < 20; ++i) {
    simulatedUart.status = Uart::TransmitEmpty;
    uart.service();
    if (simulatedUart.data != 0)
      ++sent;
    simulatedUart.data = 0;
  }
  return sent == ByteQueue::Capacity && uart.transmitQueue().empty() ? 0 : 6;
}
