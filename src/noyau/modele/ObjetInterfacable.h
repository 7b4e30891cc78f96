#pragma once
// Base of the objects that implement interfaces. Each object keeps its own reference count, with plain
// arithmetic: an object belongs to one thread at a time. Created with automatic freeing, it frees itself at
// the release that brings its count to 0 once construction is over; otherwise its creator frees it (Free)
// and interface references to it are borrowed. An object aggregated into a container (IAvecConteneur) adds
// every reference it takes or drops to the container as well, and can let the container answer its queries.
//
// Objects are created with Creer<T>(...) only: `new` does not compile, and Creer marks the end of
// construction. They are destroyed by Free (or by their last release), never by `delete`.

#include "plateforme/ALaSortie.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Interface.h"
#include "plateforme/Objet.h"

#include <concepts>
#include <cstddef>
#include <new>
#include <utility>

inline constexpr TChaineRessource RS_DoubleDestruction_S{
    u"Erreur interne : double destruction d'un objet de classe %s.", u"RS_DoubleDestruction_S"};
inline constexpr TChaineRessource RS_ObjetReference_S{
    u"Erreur interne : tentative de destruction d'un objet de classe %s référencé comme interface.",
    u"RS_ObjetReference_S"};

struct IAvecConteneur : IInterface {
  static constexpr TGUID IID = TGUID::De("{9F05F894-1D75-4419-9290-49726A62FAA8}");

  // A counted reference to the container, or nil.
  virtual IRef<IInterface> GetConteneur() = 0;
  // Moves every reference this object counts from the current container to AConteneur (nil detaches);
  // the container is held uncounted. With ADeleguerQueryInterface, QueryInterface is the container's.
  virtual void SetConteneur(IInterface* AConteneur, bool ADeleguerQueryInterface) = 0;

protected:
  ~IAvecConteneur() = default;
};

class TObjetInterfacable : public TObject, public IAvecConteneur {
  NORVIK_CLASSE(TObjetInterfacable, TObject);

  static void* operator new(std::size_t) = delete;
  static void* operator new[](std::size_t) = delete;

  explicit TObjetInterfacable(bool ALibererAutomatiquement) : FLibererAutomatiquement(ALibererAutomatiquement) {}

  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override;
  // With a container set, the container's count is the result.
  Integer _AddRef() override;
  Integer _Release() override;
  IRef<IInterface> GetConteneur() override;
  void SetConteneur(IInterface* AConteneur, bool ADeleguerQueryInterface) override;

  // Frees the object now when nothing references it, else at its last release. Does nothing once
  // destruction has begun.
  void Liberer();
  // Raises RS_DoubleDestruction_S when destruction has already begun, and RS_ObjetReference_S when the
  // count is not 0 once the destructors have run; the memory is then kept, for the references left.
  void Free() override;

  // The object's own IInterface (the class may hold several, one per interface it implements).
  IInterface* CommeInterface() { return static_cast<IAvecConteneur*>(this); }
  Integer RefCount() const { return FCompteReferences; }
  bool GetLibererAutomatiquement() const { return FLibererAutomatiquement; }

  template <std::derived_from<TObjetInterfacable> T, class... A>
  friend T* Creer(A&&... AArguments);

protected:
  ~TObjetInterfacable() override;
  static void operator delete(void* ABloc) { ::operator delete(ABloc); }

  // Ends construction: only a later release can free the object. Overrides call this one.
  virtual void AfterConstruction() { FConstructionTerminee = true; }
  // The interfaces that the class and its ancestors declare: on true, *AObjet holds the interface AIID
  // with a reference added.
  virtual bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet);

private:
  Integer FCompteReferences = 0;
  IInterface* FConteneur = nullptr;
  bool FDeleguerQueryInterface = false;
  bool FLibererAutomatiquement;
  bool FConstructionTerminee = false;
  bool FDestructionCommencee = false;
  // Where the last destructor leaves the count, for Free to check it after the destructors ran.
  Integer* FCompteFinal = nullptr;
};

template <std::derived_from<TObjetInterfacable> T, class... A>
T* Creer(A&&... AArguments) {
  static_assert(std::is_same_v<typename T::TClasseDeclaree, T>, "la classe doit se déclarer (NORVIK_CLASSE)");
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  void* const Bloc = ::operator new(sizeof(T));
  TALaSortie Rendre([Bloc] { ::operator delete(Bloc); });
  T* const LObjet = ::new (Bloc) T(std::forward<A>(AArguments)...);
  Rendre.Annuler();
  LObjet->AfterConstruction();
  return LObjet;
}

// The interface list of a class: TMaClasse : public TImplemente<TParent, IUn, IDeux>. QueryInterface then
// answers IUn and IDeux (each with its own pointer), then what TParent answers. An interface is listed once
// in a chain of classes; the ancestors of a listed interface are not answered unless listed too.
template <class TBase, Interface... TInterfaces>
class TImplemente : public TBase, public TInterfaces... {
public:
  using TBase::TBase;

  // One final overrider for the IInterface part of every interface listed.
  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override { return TBase::QueryInterface(AIID, AObjet); }
  Integer _AddRef() override { return TBase::_AddRef(); }
  Integer _Release() override { return TBase::_Release(); }

protected:
  bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) override {
    return (Donner<TInterfaces>(AIID, AObjet) || ...) || TBase::GetInterfaceVirtuel(AIID, AObjet);
  }

private:
  template <class I>
  bool Donner(const TGUID& AIID, void** AObjet) {
    if (AIID != I::IID) return false;
    *AObjet = static_cast<I*>(this);
    this->_AddRef();
    return true;
  }
};
