#pragma once
// Lets a test act on a modal dialog that a handler opens and runs in its own event loop:
// the action runs, from that loop, on the first dialog of type T that becomes modal. The
// watch ends after 30 seconds without one, so it cannot reach into a later test.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

template <class T>
void OnNextModal(std::function<void(T&)> AAction)
{
  // Owned by the application, so a watch that never met its dialog is freed at the end.
  auto* Poll = new QTimer(QCoreApplication::instance());
  Poll->setInterval(2);
  QElapsedTimer Started;
  Started.start();
  QObject::connect(Poll, &QTimer::timeout, Poll,
                   [Poll, AAction, Started]
                   {
                     auto* Dialog = qobject_cast<T*>(QApplication::activeModalWidget());
                     if (Dialog == nullptr)
                     {
                       if (Started.hasExpired(30000))
                       {
                         Poll->stop();
                         Poll->deleteLater();
                       }
                       return;
                     }
                     Poll->stop();
                     Poll->deleteLater();
                     AAction(*Dialog);
                   });
  Poll->start();
}
