// The particle emitters the scenes borrow: copies of the library's emitters, lent out by
// name and pooled when given back, so that a level switch reuses them instead of copying
// the library's emitters again.
#pragma once

#include <string>
#include <vector>

class MP_Emitter;

class EmitterPool {
 public:
  // A pooled emitter of exactly that name, else a new copy of the library's emitter;
  // null for an unknown name.
  MP_Emitter* Acquire(const std::string& name);
  // Back to the pool, not stopped. Only an emitter lent out and not given back is taken:
  // null, one of the pool's and one the pool never lent are ignored.
  void Release(MP_Emitter* emitter);
  // Stops every emitter lent out and pools it; before every level switch. Each call starts
  // a new generation of lending.
  void ReleaseAll();
  // Counts the ReleaseAll calls. An emitter lent in an earlier generation was taken back
  // by a switch and may be lent again: its old borrower must leave it alone.
  int GetGeneration() const { return generation; }

 private:
  std::vector<MP_Emitter*> pooled;
  std::vector<MP_Emitter*> lent;
  int generation = 0;
};
