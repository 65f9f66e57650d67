// The bases of every engine object. Classes whose live instances the engine must find
// again (archives, pictures, batches, sounds) derive from KObjectListable and keep one
// KObjectList per family; the others derive from the empty KObjectBase.
#pragma once

class KObjectBase {};

class KObjectListable : public KObjectBase {
 public:
  KObjectListable* next = nullptr;      // towards the instance made after this one
  KObjectListable* previous = nullptr;  // towards the one made before
};

// The live instances of one class family, oldest first. Constant-initialised, so it may
// be used from any static constructor; its destruction does nothing.
template <class T>
struct KObjectList {
  int count = 0;
  T* first = nullptr;
  T* last = nullptr;

  void link(T* object) {
    object->next = nullptr;
    object->previous = last;
    if (last) last->next = object;
    last = object;
    if (!object->previous) first = object;
    ++count;
  }

  void unlink(T* object) {
    if (!contains(object)) return;
    if (object->previous) object->previous->next = object->next;
    if (object->next) object->next->previous = object->previous;
    if (first == object) first = after(object);
    if (last == object) last = static_cast<T*>(object->previous);
    object->next = nullptr;
    object->previous = nullptr;
    --count;
  }

  static T* after(T* object) { return static_cast<T*>(object->next); }

 private:
  bool contains(T* object) const { return object->previous || object->next || first == object; }
};
