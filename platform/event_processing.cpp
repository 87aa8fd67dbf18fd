#include "platform/event_processing.h"

#include <QCoreApplication>

void ProcessPendingEvents()
{
  if (QCoreApplication::instance())
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
