// The numbering of a module's types for the debug type records of an object writer: void is
// 12, basic types carry their basic type code, every other type gets the next number from 100
// on in the order it is first met, and the record describing it is queued as a deferred call
// that the writer replays later, in the order of queuing.
#pragma once

#include <memory>

class OgTypeHandlerImpl;
class OgTypeHandlerVisitor;
class OgTypeNameHandler;
class PaFieldIterator;
class PaType;

class OgTypeHandler {
public:
  // The number of no type, and what a look-up that fails answers.
  static constexpr unsigned long kNoNumber = static_cast<unsigned long>(-1);

  // Format version 7, 8 or 9: from 8 on typedefs have records of their own and names go to
  // the name handler; 9 also numbers the base classes that have no field.
  explicit OgTypeHandler(int version);
  ~OgTypeHandler();
  OgTypeHandler(const OgTypeHandler&) = delete;
  OgTypeHandler& operator=(const OgTypeHandler&) = delete;

  // The handler is told of the names the types mention (versions above 7); not owned.
  void AttachNames(OgTypeNameHandler* names);
  // The type's number, numbering it and what it refers to when new.
  unsigned long NumberOf(PaType* type);
  // The number of a bit field whose declared type and bit field have been numbered already.
  unsigned long BitfieldNumber(const PaFieldIterator& field);
  // Calls every queued record, from the first, on the visitor.
  void Replay(OgTypeHandlerVisitor& visitor) const;

private:
  std::unique_ptr<OgTypeHandlerImpl> impl_;
};
