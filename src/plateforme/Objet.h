#pragma once
// Delphi's root class and class references. A class reference (TClass) is the address of the class's
// TClasse constant, which gives its name and its parent's reference; two classes are the same when their
// references are equal. A class derived from TObject declares its reference with NORVIK_CLASSE.

#include "plateforme/Types.h"

#include <type_traits>

struct TClasse {
  const char16_t* Nom;
  // nullptr for TObject only.
  const TClasse* Parent;

  QString ClassName() const { return QString::fromUtf16(Nom); }
  const TClasse* ClassParent() const { return Parent; }
  // True for this class and each of its ancestors.
  bool InheritsFrom(const TClasse* AClasse) const {
    for (const TClasse* LClasse = this; LClasse; LClasse = LClasse->Parent)
      if (LClasse == AClasse) return true;
    return false;
  }
};

using TClass = const TClasse*;

class TObject {
public:
  using TClasseDeclaree = TObject;
  static constexpr TClasse Classe{u"TObject", nullptr};

  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  virtual TClass ClassType() const { return &Classe; }
  QString ClassName() const { return ClassType()->ClassName(); }
  bool InheritsFrom(TClass AClasse) const { return ClassType()->InheritsFrom(AClasse); }

  // Delphi's Free: the one way to destroy an object (the destructor is protected). Classes that guard
  // their destruction or allocate otherwise override it.
  virtual void Free() { delete this; }

protected:
  virtual ~TObject() = default;
};

// In the body of class C, whose Delphi parent is P: C's class reference and its ClassType. Leaves the
// access at public. P must declare its own, so that no class is skipped in a chain of parents.
#define NORVIK_CLASSE(C, P)                             \
public:                                                 \
  using TClasseDeclaree = C;                            \
  static constexpr TClasse Classe{u## #C, &P::Classe};  \
  TClass ClassType() const override { return &Classe; } \
  static_assert(std::is_same_v<P::TClasseDeclaree, P>, #P " ne déclare pas sa classe (NORVIK_CLASSE)")
