#pragma once
// Lets a test act in a modal dialog that the next click opens.

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs AAction on the next visible modal dialog of type TDialog and sets ASeen. Polled: the
// dialog may process events (reading its data file) before it is shown.
template <class TDialog>
void OnNextDialog(std::function<void(TDialog&)> AAction, bool& ASeen)
{
  auto* Poll = new QTimer;
  QObject::connect(Poll, &QTimer::timeout, [Poll, AAction, &ASeen]
                   {
                     auto* Dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
                     if (Dialog == nullptr || !Dialog->isVisible())
                       return;
                     Poll->stop();
                     Poll->deleteLater();
                     ASeen = true;
                     AAction(*Dialog);
                   });
  Poll->start(0);
}
