#pragma once
// The toolkit's own file dialog takes the sizes and dates of its file list from the system's
// language, not from the program's: a German window showed "12 Dec 2026" and "1.5 KiB". Put
// between the dialog and its file model, this writes both in the program's locale
// (QLocale(), German since the start) and hands everything else through unchanged.

#include <QIdentityProxyModel>

class TFileListLocaleProxy : public QIdentityProxyModel
{
public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
};
