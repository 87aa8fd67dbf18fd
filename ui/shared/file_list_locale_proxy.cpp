#include "ui/shared/file_list_locale_proxy.h"

#include <QFileSystemModel>
#include <QLocale>

namespace
{
// The columns of the file model's detail view: name, size, type, date modified.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;
} // namespace

QVariant TFileListLocaleProxy::data(const QModelIndex& AIndex, int ARole) const
{
  const auto* Files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (Files == nullptr || ARole != Qt::DisplayRole || !AIndex.isValid() ||
      (AIndex.column() != SizeColumn && AIndex.column() != DateColumn))
    return QIdentityProxyModel::data(AIndex, ARole);
  const QModelIndex Source = mapToSource(AIndex);
  if (AIndex.column() == DateColumn)
    return QLocale().toString(Files->lastModified(Source), QLocale::ShortFormat);
  // Folders have no size in the list; only files get one.
  if (Files->isDir(Source))
    return QIdentityProxyModel::data(AIndex, ARole);
  return QLocale().formattedDataSize(Files->size(Source));
}
