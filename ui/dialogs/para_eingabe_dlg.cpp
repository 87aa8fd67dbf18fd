/*
 * Builds and drives the dialog that edits one parameter value, in one of two modes fixed in the
 * constructor. In list mode, used when choice texts are given, a combo box shows the texts and
 * FListWerte holds the value for each index; otherwise an edit field whose length and characters
 * depend on the type letter is shown. InitWert shows the old value converted for reading,
 * Candidate converts the controls back into the unit's form, and WertGeaendert compares that with
 * FOldValue after each edit to enable Übertragen. Übertragen stores FResult and accepts; Abbruch,
 * Esc and closing the window all run btnAbbruchClick, which asks before discarding a change.
 */
#include "ui/dialogs/para_eingabe_dlg.h"

#include "foundation/date_time.h"
#include "foundation/string_helpers.h"
#include "platform/clock.h"
#include "ui/shared/dialog_service.h"
#include "ui/dialogs/discard_changes_question.h"
#include "ui/shared/edit_text.h"
#include "ui/shared/form_builder.h"
#include "ui/shared/my_edit.h"
#include "ui/dialogs/para_value_format.h"
#include "ui/shared/qt_text.h"

#include <QComboBox>
#include <QEvent>
#include <QTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace
{
struct TEditFormat
{
  int MaxLength;
  const char* ValidChars;
};

TEditFormat EditFormatOf(const std::string& ATyp)
{
  // "I" allows 9 digits and "S" 40 printable characters; a type letter not listed here falls
  // through to 30 printable characters.
  if (ATyp == "I")
    return {9, "[0..9]"};
  if (ATyp == "S")
    return {40, "[ ..~]"};
  if (ATyp == "D")
    return {11, "[ ..~]"};
  if (ATyp == "Z")
    return {8, "[ ..~]"};
  if (ATyp == "U" || ATyp == "u")
    return {19, "[ ..~]"};
  return {30, "[ ..~]"};
}

// 00:00:00 on the first day of the current month one year ahead.
TDateTime ExampleExpiry()
{
  const TDateTimeFields Now = DecodeDateTime(Clock().Now());
  return EncodeDateTime(Now.Year + 1, Now.Month, 1, 0, 0, 0, 0);
}
} // namespace

TParaEingabeDlg::TParaEingabeDlg(QWidget* AOwner, int ANr, const std::string& ABezeichnung,
                                 const std::string& AWert, const std::string& ATyp,
                                 const std::string& AListTexte, const std::string& AListWerte)
    : QDialog(AOwner), FOldValue(AWert), FTyp(ATyp)
{
  setObjectName(QStringLiteral("ParaEingabeDlg"));
  setWindowTitle(Txt("Tarnik-Parameter ändern"));
  setFixedSize(420, 214);
  TFormBuilder B(this);
  QGroupBox* Group = B.Group(QStringLiteral("gpParameter"), Txt("Parameter"), 8, 8, 404, 156);
  TFormBuilder G(Group);
  G.Label(QStringLiteral("Label1"), Txt("Nummer:"), 12, 24, 90);
  G.Label(QStringLiteral("lNummer"), QString::number(ANr), 110, 24, 280);
  G.Label(QStringLiteral("Label2"), Txt("Bezeichnung:"), 12, 48, 90);
  G.Label(QStringLiteral("lBezeichnung"), ToQString(ABezeichnung), 110, 48, 280);
  lWert = G.Label(QStringLiteral("lWert"), Txt("&Wert:"), 12, 76, 90);
  // The edit field and the combo box share one position; InitWert shows only the one that fits the
  // mode.
  eWert = G.MyEdit(QStringLiteral("eWert"), 110, 74, 280, 0);
  cbWert = G.DropDownList(QStringLiteral("cbWert"), 110, 74, 280, {});
  cbWert->setMaxVisibleItems(20);
  // The expiry hint is longer than the value field is wide: it takes the group's width and
  // wraps onto a second line rather than lose its end.
  lWertInfo = G.Label(QStringLiteral("lWertInfo"), {}, 12, 102, 380, 44);
  lWertInfo->setWordWrap(true);
  lWertInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  bbtnUebertragen = B.Button(QStringLiteral("bbtnUebertragen"), Txt("&Übertragen"), 236, 176, 86);
  bbtnUebertragen->setDefault(true);
  btnAbbruch = B.Button(QStringLiteral("btnAbbruch"), Txt("&Abbruch"), 326, 176, 86);

  eWert->SetBeepOnInvalid(true);
  eWert->SetRequiredField(false);
  // Return and Esc in the field run the same handlers as the two buttons.
  eWert->OnReturn = [this](QObject*) { bbtnUebertragenClick(); };
  eWert->OnEscape = [this](QObject*) { btnAbbruchClick(); };

  const std::vector<std::string> Texte = SplitChoiceList(AListTexte);
  // List mode depends on the texts alone; the value list may hold more or fewer entries than there
  // are texts.
  FListMode = !Texte.empty();
  if (FListMode)
  {
    for (const std::string& Text : Texte)
      cbWert->addItem(ToQString(Text));
    FListWerte = SplitChoiceList(AListWerte);
  }
  // InitWert runs before the signals are connected, so filling the controls triggers no change
  // handler; the button is disabled afterwards regardless.
  InitWert();
  FResult.clear();
  bbtnUebertragen->setEnabled(false);

  // Through the filter, eventFilter sees the field's FocusIn and selects the whole text.
  eWert->installEventFilter(this);
  connect(eWert, &QLineEdit::textChanged, this, &TParaEingabeDlg::eWertChange);
  connect(cbWert, &QComboBox::currentIndexChanged, this, &TParaEingabeDlg::cbWertChange);
  connect(bbtnUebertragen, &QPushButton::clicked, this, &TParaEingabeDlg::bbtnUebertragenClick);
  connect(btnAbbruch, &QPushButton::clicked, this, &TParaEingabeDlg::btnAbbruchClick);
}

void TParaEingabeDlg::InitWert()
{
  eWert->setVisible(!FListMode);
  cbWert->setVisible(FListMode);
  lWertInfo->setVisible(false);
  if (FListMode)
  {
    lWert->setBuddy(cbWert);
    bool Found = false;
    for (const std::string& Wert : FListWerte)
      Found = Found || Wert == FOldValue;
    // An old value that is no choice shows as an entry of its own, its text being the value.
    if (!Found)
    {
      // The value list lines up with the texts first, so the appended entry pairs with its text.
      FListWerte.resize(static_cast<size_t>(cbWert->count()));
      FListWerte.push_back(FOldValue);
      cbWert->addItem(ToQString(FOldValue));
    }
    // The first entry whose value equals the old value is selected; with no match nothing is
    // selected.
    for (size_t I = 0; I < FListWerte.size(); ++I)
      if (FListWerte[I] == FOldValue)
      {
        cbWert->setCurrentIndex(static_cast<int>(I));
        break;
      }
    return;
  }
  lWert->setBuddy(eWert);
  const TEditFormat Format = EditFormatOf(FTyp);
  eWert->setMaxLength(Format.MaxLength);
  eWert->SetValidChars(QString::fromLatin1(Format.ValidChars));
  QString Shown;
  if (FTyp == "I")
    Shown = ToQString(NormalizeNumberString(FOldValue));
  else if (FTyp == "S")
    Shown = ToQString(TrimRightChar(FOldValue, ' '));
  else
    Shown = ToQString(ParaWertToDisplay(FOldValue, FTyp));
  // An empty integer value shows as "0".
  if (FTyp == "I" && Shown.isEmpty())
    Shown = QStringLiteral("0");
  // The old value shows whole, also when it is longer than may be typed: cut, it would count
  // as a change and go back to the unit shortened.
  SetEditText(eWert, Shown);
  // Only type "u" gets the hint, and only "u" may be left empty when sending.
  if (FTyp == "u")
  {
    const TDateTime Example = ExampleExpiry();
    lWertInfo->setText(Txt("Bsp.: ") + ToQString(DisplayDateTime(Example)) +
                       Txt(", Leer = \"Kein Ablauf, dauerhaft gültig\""));
    lWertInfo->setVisible(true);
  }
}

std::string TParaEingabeDlg::Candidate() const
{
  if (FListMode)
  {
    const int Index = cbWert->currentIndex();
    // An entry without a value gives an empty candidate: with 3 texts, 2 values and an old value
    // among them, index 2 yields "".
    return Index >= 0 && static_cast<size_t>(Index) < FListWerte.size() ? FListWerte[static_cast<size_t>(Index)]
                                                                        : std::string();
  }
  const std::string Text = ToBytes(eWert->text());
  if (FTyp == "D")
    return DatumToParaWert(Text);
  if (FTyp == "Z")
    return ZeitToParaWert(Text);
  if (FTyp == "U" || FTyp == "u")
    return UnixToParaWert(Text, FTyp);
  return Text;
}

bool TParaEingabeDlg::WertGeaendert(const std::string& AOld, const std::string& ACandidate) const
{
  if (FListMode)
    return AOld != ACandidate;
  if (FTyp == "I")
  {
    int64_t New = 0;
    int64_t Old = 0;
    // A candidate that is no valid integer never counts as changed, so Übertragen stays disabled
    // while the text is invalid.
    if (!IsValidParaInteger(ACandidate, &New))
      return false;
    // An old value that is no number differs from every number.
    return !IsValidParaInteger(AOld, &Old) || Old != New;
  }
  if (FTyp == "S")
    return TrimRightChar(AOld, ' ') != TrimRightChar(ACandidate, ' ');
  if (FTyp == "D")
    return IsValidParaDate(ACandidate) && AOld != ACandidate;
  if (FTyp == "Z")
    return IsValidParaTime(ACandidate) && AOld != ACandidate;
  if (FTyp == "U" || FTyp == "u")
    return IsValidParaUnixTime(ACandidate) && AOld != ACandidate;
  return AOld != ACandidate;
}

bool TParaEingabeDlg::eventFilter(QObject* AWatched, QEvent* AEvent)
{
  // A zero-time single shot runs the selection from the event loop once the focus change is
  // complete.
  if (AWatched == eWert && AEvent->type() == QEvent::FocusIn)
    // After the edit's own focus handling, which would place the cursor instead.
    QTimer::singleShot(0, eWert, [this] { eWertEnter(); });
  return QDialog::eventFilter(AWatched, AEvent);
}

void TParaEingabeDlg::eWertEnter()
{
  eWert->selectAll();
}

void TParaEingabeDlg::eWertChange()
{
  bbtnUebertragen->setEnabled(WertGeaendert(FOldValue, Candidate()));
}

void TParaEingabeDlg::cbWertChange()
{
  bbtnUebertragen->setEnabled(WertGeaendert(FOldValue, Candidate()));
}

void TParaEingabeDlg::bbtnUebertragenClick()
{
  // Return in the field acts like the button: only a valid changed value goes out, so a
  // date the unit cannot hold, or a half-typed time, is never the result.
  if (!bbtnUebertragen->isEnabled())
  {
    TDialogService::Beep();
    return;
  }
  // An empty field can still enable the button, for example an "S" value "abc" cleared to "", so
  // it is refused here; for "u" empty is a valid value.
  if (!FListMode && eWert->text().isEmpty() && FTyp != "u")
  {
    eWert->setFocus();
    TDialogService::MessageBoxTitled(this, TMsgType::Fehler, TMsgButtons::Ok, Txt("Eingabeüberprüfung"),
                                     Txt("Das Eingabefeld ist leer !"));
    return;
  }
  if (FListMode)
    FResult = Candidate();
  else
  {
    const std::string Text = ToBytes(eWert->text());
    if (FTyp == "I")
      FResult = IntegerToParaWert(Text, FOldValue);
    else if (FTyp == "S")
      FResult = Text.size() < FOldValue.size()
                    ? PadRight(Text, ' ', static_cast<uint8_t>(std::min<size_t>(FOldValue.size(), 255)))
                    : Text;
    else
      FResult = Candidate();
  }
  accept();
}

void TParaEingabeDlg::btnAbbruchClick()
{
  // Only a valid changed value prompts the question; an invalid text is discarded without one.
  if (WertGeaendert(FOldValue, Candidate()))
  {
    if (!ConfirmDiscardChanges(this))
    {
      FocusValue();
      return;
    }
  }
  // The base reject is called directly, because the overridden reject would call this method
  // again.
  QDialog::reject();
}

void TParaEingabeDlg::reject()
{
  // Esc and the window's close button both end in reject, so they take the same question as
  // Abbruch.
  btnAbbruchClick();
}

void TParaEingabeDlg::FocusValue()
{
  // isVisibleTo asks about the mode's visibility, not whether the dialog is already shown.
  if (eWert->isVisibleTo(this))
    eWert->setFocus();
  else
    cbWert->setFocus();
}
