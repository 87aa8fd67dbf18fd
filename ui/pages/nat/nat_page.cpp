// The NAT forwarding tab: the unit's external Ethernet interface and the forwarding table of
// the 31 bus addresses, filled from the stored "sa" answer; only the technician's edits of
// the table are written back.
#include "ui/window/main_window.h"

#include "device/device_access.h"
#include "foundation/control_chars.h"
#include "foundation/string_helpers.h"
#include "platform/ini_file.h"
#include "ui/shared/field_formats.h"
#include "ui/shared/field_writer.h"
#include "ui/pages/nat/nat_grid.h"
#include "ui/window/page_control_lock.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/ui_colors.h"
#include "ui/shared/write_field_lists.h"
#include "ui/shared/write_verdict.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

namespace
{
// The parameter number as the map holds it, as a number (-1 when it is none).
int MapNumber(const std::string& ANr)
{
  int Number = -1;
  return ParseDecimalInteger(ANr, Number) ? Number : -1;
}

QTableWidgetItem* CellItem(QTableWidget* AGrid, int ARow, int ACol)
{
  QTableWidgetItem* Item = AGrid->item(ARow, ACol);
  if (Item == nullptr)
  {
    Item = new QTableWidgetItem;
    if (ACol == 0)
      Item->setFlags(Qt::ItemIsEnabled);
    AGrid->setItem(ARow, ACol, Item);
  }
  return Item;
}

// The value a forwarding cell of column ACol sends for its text.
std::string NATCellValue(int ACol, const std::string& AText)
{
  switch (ACol)
  {
  case 1: return AText.substr(0, std::min<size_t>(1, AText.size()));
  case 2: return PadRight(AText, ' ', 16).substr(0, 16);
  case 3:
  {
    const std::string Address = AText.substr(0, std::min<size_t>(15, AText.size()));
    return PadIPAddressZeros(Address.empty() ? "0.0.0.0" : Address);
  }
  default: return AText;
  }
}

// The first data row of AGrid whose label column reads ALetter, or -1.
int RowOfLetter(QTableWidget* AGrid, const QString& ALetter)
{
  for (int Row = 1; Row < AGrid->rowCount(); ++Row)
    if (AGrid->item(Row, 0) != nullptr && AGrid->item(Row, 0)->text() == ALetter)
      return Row;
  return -1;
}
} // namespace

QTableWidget* TFormMainPendrix::NATGrid() const
{
  return Control<QTableWidget>("sgNATPara");
}

QTableWidget* TFormMainPendrix::NATGridAktive() const
{
  return Control<QTableWidget>("sgNATParaAktive");
}

void TFormMainPendrix::FillNATParameters()
{
  QTableWidget* Grid = NATGrid();
  QTableWidget* Aktive = NATGridAktive();
  if (Grid == nullptr || Aktive == nullptr || !FDevice)
    return;
  const std::string T = ExtractString(FDevice->FAnswerSa, STX, ETX, 0);
  if (!T.empty() && T[0] == 'a')
  {
    const TParamNrMap& Nr = FDevice->FParamNr;
    const std::pair<int, const char*> Edits[] = {
        {MapNumber(Nr.XPIPAdr), "eNATXP_IPAdr"}, {MapNumber(Nr.XPNWMaske), "eNATXP_NWMaske"},
        {MapNumber(Nr.XPGateway), "eNATXP_Gateway"}, {MapNumber(Nr.XPPort), "eNATXP_Port"},
        {MapNumber(Nr.XPRings), "eNATXP_Rings"}};
    for (TFieldCursor Records(T, 1); !Records.AtEnd();)
    {
      TFieldCursor Record(Records.CutView(US));
      const std::string First = Record.Cut(RS);
      int Number = -1;
      // A record whose number is no number names no parameter; the others still count.
      if (First.empty() || !ParseDecimalInteger(First, Number))
        continue;
      std::string Value;
      for (int Field = 2; Field <= 5; ++Field)
        Value = Record.Cut(RS);
      for (const auto& Edit : Edits)
        if (Number == Edit.first)
        {
          SetControlText(Edit.second, Value);
          break;
        }
      if (Number < NATFirstNr || Number > NATLastNr)
        continue;
      const int K = Number - NATFirstNr;
      const int Row = K / 4 + 1;
      const int Col = K % 4 + 1;
      // The technician's edit that is not written yet stays: a refill must never make the
      // next write send the unit's own value back as if it were the edit.
      if (const TNATParaObj* Cell = NATParaObj(Row, Col); Cell != nullptr && Cell->Changed != 0)
        continue;
      CellItem(Grid, Row, Col)->setText(ToQString(Value));
    }
  }
  RebuildNATGridAktive();
}

void TFormMainPendrix::RebuildNATGridAktive()
{
  QTableWidget* Grid = NATGrid();
  QTableWidget* Aktive = NATGridAktive();
  int N = 0;
  for (int Row = 1; Row < Grid->rowCount(); ++Row)
  {
    if (CellItem(Grid, Row, 1)->text() == QStringLiteral("0"))
      continue;
    ++N;
    if (Aktive->rowCount() < N + 1)
      Aktive->setRowCount(N + 1);
    for (int Col = 0; Col < 5; ++Col)
      CellItem(Aktive, N, Col)->setText(CellItem(Grid, Row, Col)->text());
  }
  Aktive->setRowCount(N + 1);
  RepaintNATGrids();
}

void TFormMainPendrix::RepaintNATGrids()
{
  QTableWidget* Grid = NATGrid();
  QTableWidget* Aktive = NATGridAktive();
  if (Grid == nullptr || Aktive == nullptr)
    return;
  auto Paint = [](QTableWidget* AView, int ARow, int ACol, const TNATParaObj* ACell)
  {
    QTableWidgetItem* Item = CellItem(AView, ARow, ACol);
    Item->setBackground(ACell->Color);
    const TControlColor Verdict = ACell->Color == ColorOf(TControlColor::clLime) ? TControlColor::clLime
                                  : ACell->Color == clRed()                      ? TControlColor::clRed
                                                                                 : TControlColor::clWindow;
    Item->setForeground(Verdict != TControlColor::clWindow ? QBrush(Qt::black) : QBrush());
    ShowWriteVerdict(AView, ARow, ACol, Verdict);
  };
  for (int Row = 1; Row < Grid->rowCount(); ++Row)
    for (int Col = 1; Col < 5; ++Col)
      if (const TNATParaObj* Cell = NATParaObj(Row, Col))
        Paint(Grid, Row, Col, Cell);
  for (int Row = 1; Row < Aktive->rowCount(); ++Row)
  {
    const int GridRow = RowOfLetter(Grid, CellItem(Aktive, Row, 0)->text());
    for (int Col = 1; Col < 5; ++Col)
      if (const TNATParaObj* Cell = NATParaObj(GridRow, Col))
        Paint(Aktive, Row, Col, Cell);
  }
}

void TFormMainPendrix::NATCellEdited(QTableWidget* AGrid, int ARow, int ACol)
{
  QTableWidget* Grid = NATGrid();
  int GridRow = ARow;
  if (AGrid != Grid)
  {
    // An edit in the view of the active rows belongs to the full grid's row of that letter,
    // and its text goes there as well, so that no refill of either view loses it.
    GridRow = RowOfLetter(Grid, CellItem(AGrid, ARow, 0)->text());
    if (GridRow < 0)
      return;
    CellItem(Grid, GridRow, ACol)->setText(CellItem(AGrid, ARow, ACol)->text());
  }
  if (TNATParaObj* Cell = NATParaObj(GridRow, ACol))
    Cell->Changed = 1;
}

void TFormMainPendrix::chbNATAktiveClick()
{
  {
    // No page change and no second click while the unit is read.
    TPageControlLock Lock(FPC);
    if (DeviceRead())
      ReadDeviceData(false, false, false);
    FillNATParameters();
  }
  const bool Aktive = GetControlChecked("chbNATAktive");
  SetShown("sgNATParaAktive", Aktive);
  SetShown("sgNATPara", !Aktive);
}

void TFormMainPendrix::BtnParaNATClick()
{
  QTableWidget* Grid = NATGrid();
  QTableWidget* Aktive = NATGridAktive();
  if (Grid == nullptr || Aktive == nullptr || !FDevice)
    return;
  TWriteScope Scope(FPC, *this);
  for (int Row = 1; Row <= 31; ++Row)
    for (int Col = 1; Col <= 4; ++Col)
      if (TNATParaObj* Cell = NATParaObj(Row, Col))
        Cell->Color = clWindow();
  RepaintNATGrids();

  const TParamNrMap& Nr = FDevice->FParamNr;
  std::vector<TFieldWrite> Fields = NATInterfaceWriteFields(Nr);

  // Only the technician's edits of the table are written, in the order of the grid in view.
  const bool ViewAktive = GetControlChecked("chbNATAktive");
  QTableWidget* View = ViewAktive ? Aktive : Grid;
  for (int ViewRow = 1; ViewRow < View->rowCount(); ++ViewRow)
  {
    const int Row = ViewAktive ? RowOfLetter(Grid, CellItem(Aktive, ViewRow, 0)->text()) : ViewRow;
    const std::string Letter = Row > 0 ? ToBytes(CellItem(Grid, Row, 0)->text()) : std::string();
    if (Letter.size() != 1)
      continue;
    for (int Col = 1; Col <= 4; ++Col)
    {
      TNATParaObj* Cell = NATParaObj(Row, Col);
      const int Number = NATFirstNr + (static_cast<unsigned char>(Letter[0]) - 'A') * 4 + (Col - 1);
      if (Cell == nullptr || Cell->Changed == 0 || Number < NATFirstNr || Number > NATLastNr)
        continue;
      auto CellValue = [this, Grid, Row, Col] { return NATCellValue(Col, ToBytes(CellItem(Grid, Row, Col)->text())); };
      TFieldWrite Field("", PadLeft(std::to_string(Number), '0', 3),
                        [View, ViewRow, CellValue](const std::string&) -> std::optional<std::string>
                        {
                          View->setCurrentCell(ViewRow, View->currentColumn() < 0 ? 1 : View->currentColumn());
                          return CellValue();
                        });
      Field.Before = TControlColor::clWindow;
      Field.Paint = [this, Cell, Grid, Aktive, Row, Col, CellValue](TControlColor AColor)
      {
        Cell->Color = ColorOf(AColor);
        if (AColor == TControlColor::clLime)
        {
          // The cell now shows what the unit took, in both views.
          const QString Sent = ToQString(CellValue());
          Cell->Changed = 0;
          CellItem(Grid, Row, Col)->setText(Sent);
          const int AktiveRow = RowOfLetter(Aktive, CellItem(Grid, Row, 0)->text());
          if (AktiveRow > 0)
            CellItem(Aktive, AktiveRow, Col)->setText(Sent);
        }
        RepaintNATGrids();
      };
      Fields.push_back(std::move(Field));
    }
  }
  WriteFields(*FDevice, *this, Fields, FieldPauseMs);
}

void TFormMainPendrix::ConnectNATHandlers()
{
  QTableWidget* Grid = NATGrid();
  QTableWidget* Aktive = NATGridAktive();
  if (Grid == nullptr || Aktive == nullptr)
    return;
  for (QTableWidget* Table : {Grid, Aktive})
  {
    // The editor's commit is the technician's change; the program's own refills are none.
    auto* Delegate = new TNATCellDelegate(Table);
    Delegate->OnCommit = [this, Table](int ARow, int ACol) { NATCellEdited(Table, ARow, ACol); };
    Table->setItemDelegate(Delegate);
  }
  if (auto* Box = Control<QCheckBox>("chbNATAktive"))
    connect(Box, &QCheckBox::clicked, this, &TFormMainPendrix::chbNATAktiveClick);
  if (auto* Button = Control<QPushButton>("BtnParaNAT"))
    connect(Button, &QPushButton::clicked, this, &TFormMainPendrix::BtnParaNATClick);
}
