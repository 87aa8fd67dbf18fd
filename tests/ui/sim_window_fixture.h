#pragma once
// A main window read over TCP/IP from the simulated unit, on a virtual clock that runs
// twenty times faster than real time, so the pauses of the write buttons and the time-outs
// of a silent unit pass quickly while the unit still answers within them.

#include "platform/clock.h"
#include "tests/ui/window_fixture.h"
#include "tools/unit_simulator.h"

class SimWindowTest : public WindowTest
{
protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the window preselected for TCP/IP to the unit and reads the device.
  void OpenAndRead();
  // The telegrams the unit received since the last ClearRecords, as their inner text.
  std::vector<std::string> Commands() const;
  // Runs AAction on the modal dialog that the next click opens.
  template <class TDialog>
  void OnNextDialog(std::function<void(TDialog&)> AAction, bool& ASeen);

  TVirtualClock VirtualClock{20};
  std::unique_ptr<TClockScope> ClockScope;
  std::unique_ptr<TUnitSimulator> Sim;
};

#include <QApplication>
#include <QTimer>

template <class TDialog>
void SimWindowTest::OnNextDialog(std::function<void(TDialog&)> AAction, bool& ASeen)
{
  // Polled: the dialog may process events (reading its data file) before it is shown.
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
