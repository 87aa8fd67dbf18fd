/*
 * Makes new lines through a replaceable factory kept in a function-local static, falling back to
 * the termios line when it is empty.
 */
#include "platform/serial_line.h"

#include "platform/serial_line_termios.h"

namespace {

TSerialLineFactory& Factory()
{
  static TSerialLineFactory F;
  return F;
}

} // namespace

std::unique_ptr<TSerialLine> CreateSerialLine()
{
  if (Factory())
    return Factory()();
  return std::make_unique<TTermiosSerialLine>();
}

void SetSerialLineFactory(TSerialLineFactory NewFactory)
{
  Factory() = std::move(NewFactory);
}
