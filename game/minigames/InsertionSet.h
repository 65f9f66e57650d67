// A set of board items (rings, stones, bars) that walks in the order they were added. A
// set ordered by pointer value would walk in the order the allocator happened to place
// them, which changes from run to run and would change which item a board acts on first.
#pragma once

#include <algorithm>
#include <vector>

template <class T>
class InsertionSet {
 public:
  // False when the item is already in.
  bool insert(T* item) {
    if (contains(item)) return false;
    items_.push_back(item);
    return true;
  }
  bool erase(T* item) {
    auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return false;
    items_.erase(found);
    return true;
  }
  bool contains(T* item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() { items_.clear(); }
  typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T*>::const_iterator end() const { return items_.end(); }

 private:
  std::vector<T*> items_;
};
