/*
 * Creates each control as a child of the builder's parent, sets it up, and then hands it to Place,
 * which names and positions it. Place runs last, so a size hint taken for a zero width or height
 * already reflects the text, items and frame set before it. Display-only controls also get
 * KeepReadableWhenDisabled. Combo boxes get InstallComboBoxAccessible first, radio buttons get
 * EnterGroupAtItsChoice, and grids get ReportFixedCellsAsHeaders. Each widget is built with
 * FParent as its Qt parent, so the parent owns the returned pointers.
 */
#include "ui/shared/form_builder.h"

#include "ui/shared/choice_group.h"
#include "ui/shared/combo_box_accessible.h"
#include "ui/shared/edit_list.h"
#include "ui/shared/grid_headings.h"
#include "ui/shared/line_memo.h"
#include "ui/shared/my_edit.h"
#include "ui/shared/readable_when_disabled.h"
#include "ui/shared/status_check_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

// An empty name leaves the control's object name as it is. A width or height of zero or less is
// taken from the control's size hint. For example, Label("LName", "Name", 8, 8) keeps H = 17 and
// takes its width from the hint for the text "Name".
void TFormBuilder::Place(QWidget* AControl, const QString& AName, int X, int Y, int W, int H)
{
  if (!AName.isEmpty())
    AControl->setObjectName(AName);
  if (W <= 0)
    W = AControl->sizeHint().width();
  if (H <= 0)
    H = AControl->sizeHint().height();
  AControl->setGeometry(X, Y, W, H);
}

QLabel* TFormBuilder::Label(const QString& AName, const QString& AText, int X, int Y, int W, int H)
{
  auto* Control = new QLabel(AText, FParent);
  Place(Control, AName, X, Y, W, H);
  return Control;
}

QLabel* TFormBuilder::Panel(const QString& AName, int X, int Y, int W, int H, const QString& AText)
{
  auto* Control = new QLabel(AText, FParent);
  Control->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Control->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Control->setIndent(4);
  KeepReadableWhenDisabled(Control);
  Place(Control, AName, X, Y, W, H);
  return Control;
}

QFrame* TFormBuilder::Frame(const QString& AName, int X, int Y, int W, int H, bool ALowered)
{
  auto* Control = new QFrame(FParent);
  if (ALowered)
    Control->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Place(Control, AName, X, Y, W, H);
  return Control;
}

// Every single-line edit is 21 pixels high whatever its font. An AMaxLength of zero or less leaves
// the toolkit's own typing limit in place.
template <class TEdit>
TEdit* TFormBuilder::NewEdit(const QString& AName, int X, int Y, int W, int AMaxLength)
{
  auto* Control = new TEdit(FParent);
  if (AMaxLength > 0)
    Control->setMaxLength(AMaxLength);
  Place(Control, AName, X, Y, W, 21);
  return Control;
}

QLineEdit* TFormBuilder::Edit(const QString& AName, int X, int Y, int W, int AMaxLength)
{
  return NewEdit<QLineEdit>(AName, X, Y, W, AMaxLength);
}

QLineEdit* TFormBuilder::IPEdit(const QString& AName, int X, int Y, int W)
{
  QLineEdit* Control = Edit(AName, X, Y, W, 15);
  // Four groups of up to three digits with the dots fixed; an empty position is a blank. A
  // text put in (a value of the unit, "10.0.0.1") fills the groups as typing would, so the
  // edit shows the 15 characters the write buttons send.
  Control->setInputMask(QStringLiteral("000.000.000.000; "));
  return Control;
}

TMyEdit* TFormBuilder::MyEdit(const QString& AName, int X, int Y, int W, int AMaxLength)
{
  return NewEdit<TMyEdit>(AName, X, Y, W, AMaxLength);
}

QComboBox* TFormBuilder::DropDownList(const QString& AName, int X, int Y, int W, const QStringList& AItems,
                                      int AIndex)
{
  // The accessibility hook is installed before the combo box is created.
  InstallComboBoxAccessible();
  auto* Control = new QComboBox(FParent);
  Control->addItems(AItems);
  // With the default AIndex of -1, no item is selected and the box starts empty.
  Control->setCurrentIndex(AIndex);
  Place(Control, AName, X, Y, W, 21);
  return Control;
}

TEditList* TFormBuilder::EditList(const QString& AName, int X, int Y, int W, int AMaxLength)
{
  InstallComboBoxAccessible();
  auto* Control = new TEditList(FParent);
  // NoInsert means Return does not add the typed text as a new entry. Without a completer, typing
  // is not filled in from the entries.
  Control->setInsertPolicy(QComboBox::NoInsert);
  Control->setCompleter(nullptr);
  Control->setMaxVisibleItems(10);
  // The limit is set on the list's line edit, where the typing happens.
  if (AMaxLength > 0)
    Control->lineEdit()->setMaxLength(AMaxLength);
  Place(Control, AName, X, Y, W, 21);
  return Control;
}

QCheckBox* TFormBuilder::Check(const QString& AName, const QString& AText, int X, int Y, int W)
{
  auto* Control = new QCheckBox(AText, FParent);
  Place(Control, AName, X, Y, W, 19);
  return Control;
}

QCheckBox* TFormBuilder::StatusCheck(const QString& AName, const QString& AText, int X, int Y, int W)
{
  // The status box is returned as a plain QCheckBox, so callers use it like any other check box.
  auto* Control = new TStatusCheckBox(AText, FParent);
  Place(Control, AName, X, Y, W, 19);
  return Control;
}

QRadioButton* TFormBuilder::Radio(const QString& AName, const QString& AText, int X, int Y, int W)
{
  auto* Control = new QRadioButton(AText, FParent);
  Place(Control, AName, X, Y, W, 19);
  EnterGroupAtItsChoice(Control);
  return Control;
}

QPushButton* TFormBuilder::Button(const QString& AName, const QString& AText, int X, int Y, int W, int H)
{
  auto* Control = new QPushButton(AText, FParent);
  Place(Control, AName, X, Y, W, H);
  return Control;
}

QToolButton* TFormBuilder::SpeedButton(const QString& AName, const QString& AHint, const QString& AText, int X,
                                       int Y)
{
  // The button is a fixed 23 by 22 pixels, whatever its caption or hint.
  auto* Control = new QToolButton(FParent);
  Control->setText(AText);
  Control->setToolTip(AHint);
  // Its caption is a glyph ("...", "i"): a reader names it by what its hint says.
  Control->setAccessibleName(AHint);
  Place(Control, AName, X, Y, 23, 22);
  return Control;
}

QGroupBox* TFormBuilder::Group(const QString& AName, const QString& ATitle, int X, int Y, int W, int H)
{
  auto* Control = new QGroupBox(ATitle, FParent);
  Place(Control, AName, X, Y, W, H);
  return Control;
}

namespace
{
// What every report-style list shows and allows.
void ReportStyle(QTreeView* AView)
{
  // Rows carry no tree decoration and share one height, so the view need not measure each row.
  // Header clicks do nothing, so the row order the program sets is kept. The last column does not
  // stretch, so the set widths stay as they are.
  AView->setRootIsDecorated(false);
  AView->setUniformRowHeights(true);
  AView->setSelectionBehavior(QAbstractItemView::SelectRows);
  AView->setSelectionMode(QAbstractItemView::SingleSelection);
  AView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the list; the arrows walk its rows.
  AView->setTabKeyNavigation(false);
  AView->header()->setSectionsClickable(false);
  AView->header()->setStretchLastSection(false);
  KeepReadableWhenDisabled(AView);
}
} // namespace

QTreeView* TFormBuilder::ReportView(const QString& AName, int X, int Y, int W, int H)
{
  auto* Control = new QTreeView(FParent);
  ReportStyle(Control);
  Place(Control, AName, X, Y, W, H);
  return Control;
}

QTreeWidget* TFormBuilder::ListView(const QString& AName, int X, int Y, int W, int H,
                                    const std::vector<std::pair<QString, int>>& AColumns)
{
  auto* Control = new QTreeWidget(FParent);
  ReportStyle(Control);
  QStringList Captions;
  for (const auto& Column : AColumns)
    Captions << Column.first;
  // Column count and captions come from AColumns in order. Only positive widths are set; for
  // example, {{"Name", 120}, {"Wert", 0}} gives column 0 a width of 120 pixels and leaves column 1
  // at the default width.
  Control->setColumnCount(static_cast<int>(AColumns.size()));
  Control->setHeaderLabels(Captions);
  for (int I = 0; I < static_cast<int>(AColumns.size()); ++I)
    if (AColumns[static_cast<size_t>(I)].second > 0)
      Control->setColumnWidth(I, AColumns[static_cast<size_t>(I)].second);
  Place(Control, AName, X, Y, W, H);
  return Control;
}

TLineMemo* TFormBuilder::LineMemo(const QString& AName, int X, int Y, int W, int H)
{
  auto* Control = new TLineMemo(FParent);
  KeepReadableWhenDisabled(Control);
  Place(Control, AName, X, Y, W, H);
  return Control;
}

QPlainTextEdit* TFormBuilder::Memo(const QString& AName, int X, int Y, int W, int H)
{
  auto* Control = new QPlainTextEdit(FParent);
  // The memo is display-only: it is read-only, always shows its vertical bar, and never wraps, so
  // each line stays on one row.
  Control->setReadOnly(true);
  Control->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Control->setLineWrapMode(QPlainTextEdit::NoWrap);
  KeepReadableWhenDisabled(Control);
  Place(Control, AName, X, Y, W, H);
  return Control;
}

QTableWidget* TFormBuilder::Grid(const QString& AName, int X, int Y, int W, int H, int ARows, int ACols)
{
  // ARows and ACols include the heading row and heading column. Grid(..., 3, 4) has 6 fixed cells
  // and 6 cells for values.
  auto* Control = new QTableWidget(ARows, ACols, FParent);
  // Row 0 and column 0 are the grid's fixed header cells, as the program counts them.
  Control->horizontalHeader()->hide();
  Control->verticalHeader()->hide();
  // Every row is 18 pixels high; column widths can be changed by dragging.
  Control->verticalHeader()->setDefaultSectionSize(18);
  Control->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Tab leaves the grid in one press (the toolkit's grid walks its cells with it, round and
  // round); the arrows walk the cells.
  Control->setTabKeyNavigation(false);
  // Every cell gets an item up front, so item(Row, Col) finds one for any cell within the starting
  // size.
  for (int Row = 0; Row < ARows; ++Row)
    for (int Col = 0; Col < ACols; ++Col)
    {
      auto* Item = new QTableWidgetItem;
      if (Row == 0 || Col == 0)
      {
        // Fixed cells are enabled only, so they can be neither selected nor edited. The button
        // colour sets them apart from the value cells.
        Item->setFlags(Qt::ItemIsEnabled);
        Item->setBackground(Control->palette().color(QPalette::Button));
      }
      Control->setItem(Row, Col, Item);
    }
  // This runs after the items are in place, so the mirrored headings start from the present cells;
  // they stay empty until the program writes the headings.
  ReportFixedCellsAsHeaders(Control);
  KeepReadableWhenDisabled(Control);
  Place(Control, AName, X, Y, W, H);
  return Control;
}
