#pragma once
// The dialog that changes a bus-address visibility mask (parameters of input type "l"): one
// tick box per bus address A to _ (31 addresses). The mask is a text of '1' and '0', address
// A at its right end; the dialog gives it back with exactly 32 characters.

#include <QDialog>
#include <string>

class QListWidget;
class QPushButton;

class TFormDlgInstanzenfilter : public QDialog
{
  Q_OBJECT
public:
  static constexpr int AddressCount = 31;
  static constexpr int MaskLength = 32;
  // The list shows the addresses in four columns of this many rows.
  static constexpr int AddressRows = 8;

  TFormDlgInstanzenfilter(QWidget* AOwner, int ANr, const std::string& ABezeichnung, const std::string& AMaske);

  // The new mask; empty until the dialog closed with Übertragen.
  const std::string& Result() const { return FResult; }
  void SetMaske(const std::string& AMaske);
  std::string GetMaske() const;

  void clbInstanzenfilterClickCheck();
  void btnAlleMarkierenClick();
  void btnMarkaufhebenClick();
  void bbtnUebertragenClick();
  void bbtnCancelClick();

  QListWidget* clbInstanzenfilter = nullptr;
  QPushButton* bbtnUebertragen = nullptr;
  QPushButton* bbtnCancel = nullptr;

protected:
  void reject() override;

private:
  void MarkAll(bool ATicked);

  std::string FOldMask;
  std::string FResult;
};
