// The comparison of the engine's Direct3D declarations with the toolchain's Windows and
// Direct3D headers. Records and values are compared while compiling; the slot of a method
// is known only from a member pointer at run time, so each version's unit lists the pairs
// of slots the check program compares.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct SlotPair {
  std::string method;
  int ours, runtime;
};

// The slot a member pointer names: the compiler keeps a virtual method as one plus its
// byte offset in the table.
template <class Method>
int slotOf(Method method) {
  struct {
    intptr_t pointer, adjustment;
  } raw;
  static_assert(sizeof raw == sizeof method, "a member pointer of two words");
  std::memcpy(&raw, &method, sizeof raw);
  return int((raw.pointer - 1) / intptr_t(sizeof(void*)));
}

std::vector<SlotPair> direct3D9Slots();
std::vector<SlotPair> direct3D8Slots();

// Captures a value of ours before the runtime's headers define the same name, then
// compares the two (the runtime's names are macros or enumerators there).
#define TAVORUND_CAPTURE(ns, name) constexpr uint32_t our_##name = uint32_t(ns::name);
#define TAVORUND_SAME_VALUE(ns, name) \
  static_assert(our_##name == uint32_t(name), #name " has the runtime's value");
#define TAVORUND_SAME_FIELD(ours, theirs, field)                             \
  static_assert(offsetof(ours, field) == offsetof(theirs, field) &&          \
                    sizeof(ours::field) == sizeof(theirs::field),            \
                #theirs "::" #field " lies where the runtime has it");
#define TAVORUND_SAME_SIZE(ours, theirs) \
  static_assert(sizeof(ours) == sizeof(theirs), #theirs " has the runtime's size");
#define TAVORUND_SLOT(ours, theirs, method) \
  {#theirs "::" #method, slotOf(&ours::method), int(offsetof(theirs##Vtbl, method) / sizeof(void*))},
