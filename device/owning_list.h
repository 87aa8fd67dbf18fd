#pragma once
// A list that owns its items, in the way the parameter lists need it: Clear and
// DeleteAndFree free the items; an index out of range gives none and changes nothing.

#include <memory>
#include <vector>

template <class T>
class TOwningList
{
public:
  virtual ~TOwningList() = default;
  virtual void Clear() { FItems.clear(); }
  virtual void DeleteAndFree(int Index)
  {
    if (Index < 0 || Index >= Count()) return;
    FItems.erase(FItems.begin() + Index);
  }
  // Takes ownership; returns the item (none for none).
  T* Add(std::unique_ptr<T> AItem)
  {
    if (!AItem) return nullptr;
    FItems.push_back(std::move(AItem));
    return FItems.back().get();
  }
  int Count() const { return static_cast<int>(FItems.size()); }
  T* Items(int Index) const
  {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FItems[static_cast<size_t>(Index)].get();
  }

protected:
  std::vector<std::unique_ptr<T>> FItems;
};
