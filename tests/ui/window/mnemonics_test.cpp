// Alt and a letter reach one control: no two controls shown together on a page (or beside the
// pages, in the window) mark the same letter. Two of them would make the key only move the
// focus between them, and neither would be pressed. Walked in every mode, before and after
// the device read, with the groups a unit shows.
#include "tests/ui/support/window_fixture.h"
#include "ui/window/multi_row_tab_widget.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>

#include <functional>

namespace
{
// The text whose marked letter presses or focuses AControl: a button's caption, a group's
// title, the caption of a label that hands the focus on; none for anything else.
QString MnemonicText(const QWidget* AControl)
{
  if (const auto* Button = qobject_cast<const QAbstractButton*>(AControl))
    return Button->text();
  if (const auto* Group = qobject_cast<const QGroupBox*>(AControl))
    return Group->title();
  if (const auto* Label = qobject_cast<const QLabel*>(AControl); Label != nullptr && Label->buddy() != nullptr)
    return Label->text();
  return {};
}

// Every control under ARoot shown with it that marks a letter, by its letter; a second control
// of a letter already taken is reported.
void CollectMnemonics(QWidget* ARoot, const std::function<bool(QWidget*)>& ASkip, QMap<QString, QString>& ATaken)
{
  for (QWidget* Control : ARoot->findChildren<QWidget*>())
  {
    if (ASkip(Control) || !Control->isVisibleTo(ARoot))
      continue;
    const QKeySequence Key = QKeySequence::mnemonic(MnemonicText(Control));
    if (Key.isEmpty())
      continue;
    const QString Letter = Key.toString();
    EXPECT_FALSE(ATaken.contains(Letter)) << Letter.toStdString() << " marks both "
                                          << ATaken.value(Letter).toStdString() << " and "
                                          << Control->objectName().toStdString() << " ("
                                          << MnemonicText(Control).toStdString() << ")";
    ATaken.insert(Letter, Control->objectName());
  }
}

struct TMnemonicState
{
  const char* Name;
  std::function<void(TFormMainPendrix&)> Set;
};
void PrintTo(const TMnemonicState& AState, std::ostream* AOut)
{
  *AOut << AState.Name;
}

// A mode chosen, both of its confirmations ticked, and the unit read or not.
std::function<void(TFormMainPendrix&)> Mode(const char* ARadio, bool ARead,
                                            std::initializer_list<const char*> AShown = {})
{
  return [ARadio, ARead, Shown = std::vector<const char*>(AShown)](TFormMainPendrix& W)
  {
    W.SetControlChecked(ARadio, true);
    for (const char* Box : {"chbStartRS232", "chbStartDevOn", "chbStartGeraetModem", "chbStartPCModem",
                            "chbStartGeraetEthernet", "chbStartPCEthernet"})
      W.SetControlChecked(Box, true);
    W.FDevice->FDeviceRead = ARead;
    W.UpdateControls(ARead);
    for (const char* Name : Shown)
      W.SetControlVisible(Name, true);
  };
}

const TMnemonicState MnemonicStates[] = {
    {"Serial", Mode("rbStartOnlineSeriell", false)},
    {"SerialRead", Mode("rbStartOnlineSeriell", true, {"gbNetzwerk", "gbGPRS"})},
    {"ModemRead", Mode("rbStartOnlineModem", true)},
    {"NetworkRead", Mode("rbStartOnlineNetzwerk", true)},
    {"Offline", Mode("rbStartOffline", false)},
    // Offline after a read in an online mode: what the read showed stays beside the offline
    // buttons.
    {"OfflineAfterRead", [](TFormMainPendrix& W) {
       Mode("rbStartOnlineSeriell", true)(W);
       W.SetControlChecked("rbStartOffline", true);
     }},
};

class Mnemonics : public WindowTest, public testing::WithParamInterface<TMnemonicState>
{};

TEST_P(Mnemonics, EachLetterMarksOneControlOfAPage)
{
  Open();
  GetParam().Set(*Window);
  QMap<QString, QString> Beside;
  CollectMnemonics(Window.get(), [this](QWidget* AControl) { return Window->PC()->isAncestorOf(AControl); }, Beside);
  int Marked = 0;
  for (int Index = 0; Index < Window->PC()->count(); ++Index)
  {
    QWidget* Page = Window->PC()->widget(Index);
    SCOPED_TRACE(Page->objectName().toStdString());
    QMap<QString, QString> Taken = Beside;
    CollectMnemonics(Page, [](QWidget*) { return false; }, Taken);
    Marked += static_cast<int>(Taken.size() - Beside.size());
  }
  EXPECT_GT(Marked, 0) << "the walk found the marked controls";
}

INSTANTIATE_TEST_SUITE_P(, Mnemonics, testing::ValuesIn(MnemonicStates),
                         [](const testing::TestParamInfo<TMnemonicState>& I) { return std::string(I.param.Name); });
} // namespace
