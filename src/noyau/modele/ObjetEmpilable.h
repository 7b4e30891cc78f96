#pragma once
// An intrusive first-in first-out queue: items are linked through their own Suivant, so an item is in one
// queue at most (not checked). The queue owns its items only in that destroying it destroys those left.
// No lock: whoever shares a queue between threads guards it.

#include "plateforme/Objet.h"

class TObjetEmpilable : public TObject {
  NORVIK_CLASSE(TObjetEmpilable, TObject);

  TObjetEmpilable* Suivant() const { return FSuivant; }

private:
  friend class TPileObjetsEmpilables;
  TObjetEmpilable* FSuivant = nullptr;
};

class TPileObjetsEmpilables final {
public:
  TPileObjetsEmpilables() = default;
  TPileObjetsEmpilables(const TPileObjetsEmpilables&) = delete;
  TPileObjetsEmpilables& operator=(const TPileObjetsEmpilables&) = delete;
  ~TPileObjetsEmpilables() { Vider(true); }

  // Adds at the tail; nil is ignored.
  void Empiler(TObjetEmpilable* AObjetEmpilable);
  // Unlinks the head into AObjetEmpilable; false (and nil) when the queue is empty or its head is APasLui.
  bool TryDepiler(TObjetEmpilable*& AObjetEmpilable, const TObjetEmpilable* APasLui = nullptr);
  // Empties the queue, destroying the items (Free) from head to tail or only forgetting them.
  void Vider(bool ADetruireObjets);
  bool EstVide() const { return FPremierObjetEmpilable == nullptr; }
  // Moves the whole of APile, in order, after this queue's tail; APile ends empty.
  void TransfererDepuis(TPileObjetsEmpilables& APile);

private:
  TObjetEmpilable* FPremierObjetEmpilable = nullptr;
  TObjetEmpilable* FDernierObjetEmpilable = nullptr;
};
