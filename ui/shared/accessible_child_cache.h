#pragma once
// The accessibility interfaces of the parts of a control that have no object of their own
// (the tabs of a tab row, the items of a list): each made on its first request, one per
// index, and registered with the toolkit, so that a bridge names it and its events find it.
// They go with the cache.

#include <QAccessible>
#include <QHash>

class TAccessibleChildCache
{
public:
  TAccessibleChildCache() = default;
  ~TAccessibleChildCache()
  {
    for (QAccessible::Id Id : std::as_const(FIds))
      QAccessible::deleteAccessibleInterface(Id);
  }
  TAccessibleChildCache(const TAccessibleChildCache&) = delete;
  TAccessibleChildCache& operator=(const TAccessibleChildCache&) = delete;

  // The interface of the part at AIndex; AMake() makes it the first time.
  template <class TMake>
  QAccessibleInterface* Get(int AIndex, TMake AMake)
  {
    if (const QAccessible::Id Id = FIds.value(AIndex))
      return QAccessible::accessibleInterface(Id);
    QAccessibleInterface* Made = AMake();
    FIds.insert(AIndex, QAccessible::registerAccessibleInterface(Made));
    return Made;
  }
  // The index of AChild, or -1 when it is none of these.
  int IndexOf(const QAccessibleInterface* AChild) const
  {
    for (auto It = FIds.cbegin(); It != FIds.cend(); ++It)
      if (QAccessible::accessibleInterface(It.value()) == AChild)
        return It.key();
    return -1;
  }
  // After the parts moved: each is kept under the index AIndexOf(interface) gives it now,
  // and goes when that is -1 (its part is gone).
  template <class TIndexOf>
  void Reindex(TIndexOf AIndexOf)
  {
    QHash<int, QAccessible::Id> Moved;
    for (QAccessible::Id Id : std::as_const(FIds))
    {
      const int Index = AIndexOf(QAccessible::accessibleInterface(Id));
      if (Index >= 0)
        Moved.insert(Index, Id);
      else
        QAccessible::deleteAccessibleInterface(Id);
    }
    FIds = Moved;
  }

private:
  QHash<int, QAccessible::Id> FIds;
};
