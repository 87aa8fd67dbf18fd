#pragma once
// Places named controls on a parent at fixed pixel positions, the way the window's pages are
// drawn at 96 dots per inch. Every control the program addresses gets its name as objectName.
// What only shows (panels, status boxes, memos, report lists) and the grid whose cells show
// their write's colour look the same while a device action keeps them disabled
// (readable_when_disabled.h).

#include <QString>
#include <QWidget>
#include <QStringList>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QWidget;
class TEditList;
class TLineMemo;
class TMyEdit;

class TFormBuilder
{
public:
  explicit TFormBuilder(QWidget* AParent) : FParent(AParent) {}

  QLabel* Label(const QString& AName, const QString& AText, int X, int Y, int W = 0, int H = 17);
  // A lowered display panel showing a caption.
  QLabel* Panel(const QString& AName, int X, int Y, int W, int H, const QString& AText = {});
  // A plain container panel.
  QFrame* Frame(const QString& AName, int X, int Y, int W, int H, bool ALowered = true);
  QLineEdit* Edit(const QString& AName, int X, int Y, int W, int AMaxLength = 0);
  // A masked edit for a dotted IPv4 address, "###.###.###.###": its text is always the 15
  // characters with the three dots, an empty position being a blank.
  QLineEdit* IPEdit(const QString& AName, int X, int Y, int W = 120);
  TMyEdit* MyEdit(const QString& AName, int X, int Y, int W, int AMaxLength);
  // A pick-only list with fixed items; AIndex is selected.
  QComboBox* DropDownList(const QString& AName, int X, int Y, int W, const QStringList& AItems, int AIndex = -1);
  // An editable list (its Picked event: an entry chosen).
  TEditList* EditList(const QString& AName, int X, int Y, int W, int AMaxLength);
  QCheckBox* Check(const QString& AName, const QString& AText, int X, int Y, int W = 0);
  // A check box that shows a step's progress: the program ticks it, the user cannot by any way,
  // yet it is drawn as an enabled box so that the tick stays readable (status_check_box.h).
  QCheckBox* StatusCheck(const QString& AName, const QString& AText, int X, int Y, int W = 0);
  // A radio button; its group is entered by Tab at the chosen one (choice_group.h).
  QRadioButton* Radio(const QString& AName, const QString& AText, int X, int Y, int W = 0);
  QPushButton* Button(const QString& AName, const QString& AText, int X, int Y, int W, int H = 25);
  // A small tool button showing a glyph; its hint is its name for accessibility tools.
  QToolButton* SpeedButton(const QString& AName, const QString& AHint, const QString& AText, int X, int Y);
  QGroupBox* Group(const QString& AName, const QString& ATitle, int X, int Y, int W, int H);
  // A report-style list: whole-row selection, read-only, no column click.
  QTreeWidget* ListView(const QString& AName, int X, int Y, int W, int H,
                        const std::vector<std::pair<QString, int>>& AColumns);
  // The same for a model the caller sets.
  QTreeView* ReportView(const QString& AName, int X, int Y, int W, int H);
  QPlainTextEdit* Memo(const QString& AName, int X, int Y, int W, int H);
  // A read-only memo of many single-byte lines (line_memo.h).
  TLineMemo* LineMemo(const QString& AName, int X, int Y, int W, int H);
  QTableWidget* Grid(const QString& AName, int X, int Y, int W, int H, int ARows, int ACols);

private:
  // A single-line edit of kind TEdit, 21 pixels high, with its typing limit (0 = none).
  template <class TEdit>
  TEdit* NewEdit(const QString& AName, int X, int Y, int W, int AMaxLength);
  void Place(QWidget* AControl, const QString& AName, int X, int Y, int W, int H);

  QWidget* FParent;
};
