#include "ui/shared/accessible_names.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

QString NameOfLabelText(const QString& AText)
{
  QString Name;
  Name.reserve(AText.size());
  for (qsizetype I = 0; I < AText.size(); ++I)
  {
    // "&&" stands for one "&"; a single "&" only marks the next character.
    if (AText[I] == QLatin1Char('&') && ++I >= AText.size())
      break;
    Name += AText[I];
  }
  return Name;
}

void NameByLabel(QLabel* ALabel, QWidget* AControl)
{
  if (ALabel == nullptr || AControl == nullptr)
    return;
  ALabel->setBuddy(AControl);
  const QString Name = NameOfLabelText(ALabel->text());
  // A list or table keeps its name also while the label stands beside another control (one
  // label for two alternative lists). A drop-down list is named by its entry and finds its
  // label by relation; the edit inside an editable list, which no label relates to, carries
  // the label as its name, beside the entry it holds as its text.
  if (qobject_cast<QAbstractItemView*>(AControl) != nullptr)
    AControl->setAccessibleName(Name);
  if (auto* List = qobject_cast<QComboBox*>(AControl); List != nullptr && List->lineEdit() != nullptr)
    List->lineEdit()->setAccessibleName(Name);
}
