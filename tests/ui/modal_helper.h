#pragma once
// Lets a test act on a modal dialog that a handler opens and runs in its own event loop:
// the action runs, from that loop, on the first dialog of type T that becomes modal.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

template <class T>
void OnNextModal(std::function<void(T&)> AAction)
{
  auto* Poll = new QTimer;
  Poll->setInterval(2);
  QObject::connect(Poll, &QTimer::timeout, Poll,
                   [Poll, AAction]
                   {
                     auto* Dialog = qobject_cast<T*>(QApplication::activeModalWidget());
                     if (Dialog == nullptr)
                       return;
                     Poll->stop();
                     Poll->deleteLater();
                     AAction(*Dialog);
                   });
  Poll->start();
}
