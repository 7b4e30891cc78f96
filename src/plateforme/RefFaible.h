#pragma once
// Weak references, for a delegate that an owner hands out (a subscriber, a hook, a scheduled task's entry)
// and that must not keep the owner alive. The owner holds a TCibleRefsFaibles, which points every reference
// made from it to nil when it goes, or earlier when the owner calls Couper (when it closes). A reference
// answers its target or nil, never a dangling pointer.
//
//   class TTache { … TCibleRefsFaibles<TTache> FCible{this}; };
//   explicit TDelegue(TRefFaible<TTache> ATache) : FTache(std::move(ATache)) {}
//   if (TTache* const Tache = FTache.Get()) Tache->Executer();
//
// The owner is cut before its destructor's body runs only if that body calls Couper first; otherwise the
// references go nil when the member goes, after the body. A call through a reference that may free an
// interfaced owner holds it meanwhile: `if (const IRef<T> Cible = FRef.Get()) Cible->…`.
//
// Threads: Get and the cut run on the owner's thread, as the owner's own calls do (an interfaced object's
// count is not atomic either); a reference may be copied and dropped on any thread.

#include <memory>
#include <utility>

template <class T>
class TCibleRefsFaibles;

template <class T>
class TRefFaible {
public:
  TRefFaible() noexcept = default;

  // The target, or nil once it has been cut.
  T* Get() const noexcept { return FCible ? *FCible : nullptr; }
  explicit operator bool() const noexcept { return Get() != nullptr; }

private:
  friend class TCibleRefsFaibles<T>;
  explicit TRefFaible(std::shared_ptr<T* const> ACible) noexcept : FCible(std::move(ACible)) {}

  std::shared_ptr<T* const> FCible;
};

template <class T>
class TCibleRefsFaibles {
public:
  explicit TCibleRefsFaibles(T* AProprietaire) : FCible(std::make_shared<T*>(AProprietaire)) {}
  TCibleRefsFaibles(const TCibleRefsFaibles&) = delete;
  TCibleRefsFaibles& operator=(const TCibleRefsFaibles&) = delete;
  ~TCibleRefsFaibles() { Couper(); }

  // A new reference to the owner; nil once cut.
  TRefFaible<T> Ref() const noexcept { return TRefFaible<T>(FCible); }
  // Every reference, those made later included, answers nil from now on.
  void Couper() noexcept { *FCible = nullptr; }

private:
  const std::shared_ptr<T*> FCible;
};
