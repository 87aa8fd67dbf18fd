#pragma once
// Lets a test act on a modal dialog that a handler opens and runs in its own event loop:
// the action runs, from that loop, on the first dialog of type T that becomes modal. A watch
// ends with its test (the test program ends every watch left at the end of each test), so
// it never reaches into a later test or at the locals of one that has ended.

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>
#include <functional>

// The parent of every watch not yet met.
inline QObject& ModalWatches()
{
  static auto* Watches = new QObject;
  return *Watches;
}

// Ends every watch not yet met (at the end of each test).
inline void EndModalWatches()
{
  const QObjectList Watches = ModalWatches().children();
  qDeleteAll(Watches);
}

template <class T>
void OnNextModal(std::function<void(T&)> AAction)
{
  auto* Poll = new QTimer(&ModalWatches());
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
