/*
 * Shows the outcome of a parameter restore as a fixed-size list with one row per result, a filter
 * of four radio buttons, and a colour legend. The constructor builds the controls and fills the
 * list once. After that, each radio button that becomes checked refills the list from the caller's
 * result list. Each row keeps its index into that list, so saving can write the full record behind
 * every row shown. The list is held by reference, so it has to outlive the dialog.
 */
#include "ui/dialogs/para_restore_result_dlg.h"

#include "device/para_result_list.h"
#include "foundation/file_path_text.h"
#include "ui/shared/dialog_service.h"
#include "ui/shared/form_builder.h"
#include "ui/pages/parameter_list/parameter_list_files.h"
#include "ui/window/pendrix_application.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/unit_file_name.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace
{
// The state icons: a filled disc in the outcome's colour (success, failure, not done).
QPixmap StateIcon(int AStatus, int ASize)
{
  // The status picks the colour: any value outside 0..2 falls back to the grey entry, so a status
  // of 5 draws as "not done".
  const QColor Colors[] = {QColor(0, 160, 0), QColor(220, 0, 0), QColor(160, 160, 160)};
  QPixmap Pixmap(ASize, ASize);
  // A transparent fill leaves only the disc visible on the list's and the dialog's background.
  Pixmap.fill(Qt::transparent);
  QPainter Painter(&Pixmap);
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setBrush(Colors[AStatus >= 0 && AStatus <= 2 ? AStatus : 2]);
  Painter.setPen(Qt::NoPen);
  // The one-pixel inset keeps the antialiased edge inside the pixmap: for ASize 16 the disc spans
  // 1 to 15.
  Painter.drawEllipse(QRectF(1, 1, ASize - 2, ASize - 2));
  return Pixmap;
}
} // namespace

TFormParaRestoreResultDlg::TFormParaRestoreResultDlg(QWidget* AOwner, const TParaResultList& AResultList,
                                                     std::string AFileName)
    : QDialog(AOwner), FResultList(AResultList), FFileName(std::move(AFileName))
{
  setObjectName(QStringLiteral("FormParaRestoreResultDlg"));
  setWindowTitle(Txt("Parametrierergebnis"));
  setFixedSize(640, 420);
  TFormBuilder B(this);
  QGroupBox* Group = B.Group(QStringLiteral("gbParameter"), Txt("Parameter"), 8, 8, 624, 330);
  TFormBuilder G(Group);
  // "Nr." in a list's usual narrow width, and "Wert neu", what the restore wrote, takes the
  // room that is left (a little less than "Wert alt" once the list scrolls down), so it
  // stays in view without scrolling sideways.
  lvParaResult = G.ListView(QStringLiteral("lvParaResult"), 8, 20, 608, 300,
                            {{Txt("Nr."), 50}, {Txt("Bezeichnung"), 200}, {Txt("Wert alt"), 180}, {Txt("Wert neu"), 150}});
  lvParaResult->header()->setStretchLastSection(true);
  lvParaResult->setIconSize(QSize(14, 14));
  B.Label(QStringLiteral("Label1"), Txt("Filter:"), 12, 350, 40);
  rbAlle = B.Radio(QStringLiteral("rbAlle"), Txt("Alle"), 56, 348, 60);
  rbOK = B.Radio(QStringLiteral("rbOK"), Txt("Erfolgreiche"), 120, 348, 100);
  rbFehler = B.Radio(QStringLiteral("rbFehler"), Txt("Nicht erfolgreiche"), 246, 348, 130);
  rbOhne = B.Radio(QStringLiteral("rbOhne"), Txt("Nicht erfolgte"), 402, 348, 110);
  // Each legend picture sits just right of its radio button: rbOK ends at 120+100=220 and its
  // picture is at 222; rbFehler ends at 376 (picture at 378); rbOhne ends at 512 (picture at 514).
  const std::pair<const char*, int> Legends[] = {{"imageOK", 222}, {"imageFehler", 378}, {"imageOhne", 514}};
  for (int Status = 0; Status < 3; ++Status)
  {
    QLabel* Image = B.Label(QString::fromLatin1(Legends[Status].first), {}, Legends[Status].second, 350, 16, 16);
    Image->setPixmap(StateIcon(Status, 16));
    // A reader hears a picture by its outcome's words, those the saved result uses.
    Image->setAccessibleName(ToQString(StatusText(Status)));
  }
  // The filter is checked before the toggled signals are connected, so this fires no refill; the
  // list is filled once at the end of the constructor.
  rbAlle->setChecked(true);
  QPushButton* Speichern = B.Button(QStringLiteral("bbtnParaSpeichern"), Txt("&Speichern"), 456, 384, 86);
  QPushButton* Beenden = B.Button(QStringLiteral("bbtnBeenden"), Txt("&Beenden"), 546, 384, 86);

  // Radio buttons under one parent are exclusive, so a change emits toggled twice (false for the
  // old button, true for the new one). Reacting only to true refills once per change.
  for (QRadioButton* Button : {rbAlle, rbOK, rbFehler, rbOhne})
    connect(Button, &QRadioButton::toggled, this, [this](bool AChecked) {
      if (AChecked)
        rbFilterClick();
    });
  connect(Speichern, &QPushButton::clicked, this, &TFormParaRestoreResultDlg::bbtnParaSpeichernClick);
  connect(Beenden, &QPushButton::clicked, this, &QDialog::reject);
  FillListView();
}

// "Alle" passes every status. A status matching none of the three constants shows only under
// "Alle".
bool TFormParaRestoreResultDlg::Shows(int AStatus) const
{
  return rbAlle->isChecked() || (rbOK->isChecked() && AStatus == TParaResultListObj::StatusWritten) ||
         (rbFehler->isChecked() && AStatus == TParaResultListObj::StatusWriteFailed) ||
         (rbOhne->isChecked() && AStatus == TParaResultListObj::StatusNotInFile);
}

void TFormParaRestoreResultDlg::FillListView()
{
  // Updates stay off while clearing and adding, and rows go in as one batch, so the view repaints
  // once rather than per row.
  lvParaResult->setUpdatesEnabled(false);
  lvParaResult->clear();
  QList<QTreeWidgetItem*> Rows;
  for (int I = 0; I < FResultList.Count(); ++I)
  {
    const TParaResultListObj* Result = FResultList.Items(I);
    if (!Shows(Result->Status))
      continue;
    auto* Row = new QTreeWidgetItem(QStringList{QString::number(Result->Nr), ToQString(Result->Bezeichnung),
                                                ToQString(Result->WertAlt), ToQString(Result->WertNeu)});
    Row->setIcon(0, StateIcon(Result->Status, 14));
    // The outcome shows only as the colour of that picture: a reader hears it in words
    // after the number.
    Row->setData(0, Qt::AccessibleTextRole, Row->text(0) + QStringLiteral(", ") + ToQString(StatusText(Result->Status)));
    // The row remembers its position in FResultList. With the filter showing only results 3 and 7,
    // the two rows hold 3 and 7, and SaveToTextFile looks those records up again.
    Row->setData(0, Qt::UserRole, I);
    Rows.append(Row);
  }
  lvParaResult->addTopLevelItems(Rows);
  lvParaResult->setUpdatesEnabled(true);
}

void TFormParaRestoreResultDlg::rbFilterClick()
{
  FillListView();
}

// Any value other than the written or failed constant, including one out of range, reads as "Nicht
// erfolgt".
std::string TFormParaRestoreResultDlg::StatusText(int AStatus)
{
  switch (AStatus)
  {
  case TParaResultListObj::StatusWritten: return "Erfolgreich";
  case TParaResultListObj::StatusWriteFailed: return "Nicht erfolgreich";
  default: return "Nicht erfolgt";
  }
}

QString TFormParaRestoreResultDlg::ProposedResultName(const std::string& AParFile)
{
  // The restored file's name may already use up the file system's length: it gives way.
  return FittedFileName({QFileInfo(PathQString(AParFile)).completeBaseName(), QStringLiteral("_ParaErg.txt")}, {0});
}

void TFormParaRestoreResultDlg::bbtnParaSpeichernClick()
{
  TFileDialogRequest Request;
  Request.Kind = TFileDialogRequest::Save;
  Request.Title = Txt("Parametrierergebnis speichern unter");
  Request.Filter = Txt("Text-Datei (*.txt *.TXT);;Alle Dateien (*)");
  Request.FileName = ProposedResultName(FFileName);
  // The file is written only when the dialog reports a choice, using Request.FileName as the
  // dialog left it. A failed write has already been reported inside SaveToTextFile.
  if (TDialogService::FileDialog(this, Request))
    SaveToTextFile(PathBytes(Request.FileName));
}

bool TFormParaRestoreResultDlg::SaveToTextFile(const std::string& AFileName)
{
  // Lines end in CR LF and fields are split by TAB.
  const std::string CrLf = "\r\n";
  std::string Text = "Status\tNr.\tBezeichnung\tWert alt\tWert neu" + CrLf;
  // Only the rows now in the list are written, so the file follows the current filter.
  for (int I = 0; I < lvParaResult->topLevelItemCount(); ++I)
  {
    const int Index = lvParaResult->topLevelItem(I)->data(0, Qt::UserRole).toInt();
    const TParaResultListObj* Result = FResultList.Items(Index);
    // A row whose stored index yields no result is left out, not written blank.
    if (Result == nullptr)
      continue;
    Text += StatusText(Result->Status) + "\t" + std::to_string(Result->Nr) + "\t" + Result->Bezeichnung + "\t" +
            Result->WertAlt + "\t" + Result->WertNeu + CrLf;
  }
  // When the write fails, the user sees a message naming the file, and the caller gets false.
  if (ReplaceFileWithText(AFileName, Text))
    return true;
  ShowGeneralError("Die Datei \"" + PathAsText(AFileName) + "\" konnte nicht geschrieben werden.");
  return false;
}
