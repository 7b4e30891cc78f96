#pragma once
// Delphi interfaces. An interface is an abstract struct deriving (not virtually) from IInterface, with no
// data and its GUID as `static constexpr TGUID IID`. Each interface of an object is a distinct subobject,
// so an object answers a given interface with one pointer, and two interfaces of one object compare
// unequal even as IInterface, as in Delphi. An interface variable is an IRef<I>: it adds a reference when
// it takes a pointer and releases it when it lets go. The count itself is the object's business.

#include "plateforme/Guid.h"
#include "plateforme/Types.h"

#include <cstddef>
#include <type_traits>
#include <utility>

using HRESULT = Integer;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

struct IInterface {
  static constexpr TGUID IID = TGUID::De("{00000000-0000-0000-C000-000000000046}");

  // On success AObjet receives the interface asked for, with a reference added for the caller; on
  // failure it receives nullptr and the result is E_NOINTERFACE.
  virtual HRESULT QueryInterface(const TGUID& AIID, void** AObjet) = 0;
  virtual Integer _AddRef() = 0;
  virtual Integer _Release() = 0;

protected:
  ~IInterface() = default;
};

template <class I>
concept Interface = std::is_base_of_v<IInterface, I> && requires {
  I::IID;
};

// Unconstrained, so that an interface can name IRef of itself or of an interface declared later.
template <class I>
class IRef {
public:
  IRef() noexcept = default;
  IRef(std::nullptr_t) noexcept {}
  // Takes a new reference, as assigning a pointer to an interface variable does.
  IRef(I* APointeur) : FPointeur(APointeur) { AjouterReference(); }
  IRef(const IRef& AAutre) : IRef(AAutre.FPointeur) {}
  IRef(IRef&& AAutre) noexcept : FPointeur(std::exchange(AAutre.FPointeur, nullptr)) {}
  // Conversion to an ancestor interface keeps the pointer of the interface held.
  template <class J>
  requires std::is_convertible_v<J*, I*> IRef(const IRef<J>& AAutre) : IRef(static_cast<I*>(AAutre.Get())) {}
  template <class J>
  requires std::is_convertible_v<J*, I*> IRef(IRef<J>&& AAutre)
  noexcept : FPointeur(AAutre.Detacher()) {}
  ~IRef() { Liberer(); }

  // The new value is referenced before the old one is released: releasing may free what held us.
  IRef& operator=(const IRef& AAutre) {
    IRef(AAutre).Echanger(*this);
    return *this;
  }
  IRef& operator=(IRef&& AAutre) noexcept {
    IRef(std::move(AAutre)).Echanger(*this);
    return *this;
  }
  IRef& operator=(I* APointeur) {
    IRef(APointeur).Echanger(*this);
    return *this;
  }
  IRef& operator=(std::nullptr_t) {
    IRef().Echanger(*this);
    return *this;
  }

  // Wraps a pointer that already carries a reference for us (the output of QueryInterface).
  [[nodiscard]] static IRef Adopter(I* APointeur) noexcept {
    IRef Ref;
    Ref.FPointeur = APointeur;
    return Ref;
  }
  // Gives up the pointer without releasing it; the caller now holds that reference.
  [[nodiscard]] I* Detacher() noexcept { return std::exchange(FPointeur, nullptr); }

  I* Get() const noexcept { return FPointeur; }
  I* operator->() const noexcept { return FPointeur; }
  I& operator*() const noexcept { return *FPointeur; }
  explicit operator bool() const noexcept { return FPointeur != nullptr; }

  void Echanger(IRef& AAutre) noexcept { std::swap(FPointeur, AAutre.FPointeur); }

  friend bool operator==(const IRef& A, const IRef& B) noexcept { return A.FPointeur == B.FPointeur; }
  friend bool operator==(const IRef& A, std::nullptr_t) noexcept { return A.FPointeur == nullptr; }
  friend bool operator==(const IRef& A, const I* B) noexcept { return A.FPointeur == B; }

private:
  void AjouterReference() const {
    if (FPointeur) FPointeur->_AddRef();
  }
  void Liberer() noexcept {
    if (I* Pointeur = std::exchange(FPointeur, nullptr)) Pointeur->_Release();
  }

  I* FPointeur = nullptr;
};

// Interface references of different types compare by the pointers they hold, without touching counts.
template <Interface I, Interface J>
requires(!std::is_same_v<I, J> && (std::is_convertible_v<I*, J*> || std::is_convertible_v<J*, I*>)) bool operator==(
    const IRef<I>& A, const IRef<J>& B) noexcept {
  return A.Get() == B.Get();
}

// Delphi's Supports: asks AInstance for I; false (and AResultat nil) when AInstance is nil or refuses.
template <Interface I>
bool Supports(IInterface* AInstance, IRef<I>& AResultat) {
  void* Objet = nullptr;
  const bool Trouve = AInstance && AInstance->QueryInterface(I::IID, &Objet) == S_OK && Objet;
  AResultat = IRef<I>::Adopter(Trouve ? static_cast<I*>(Objet) : nullptr);
  return Trouve;
}

template <Interface I, Interface J>
bool Supports(const IRef<J>& AInstance, IRef<I>& AResultat) {
  return Supports<I>(AInstance.Get(), AResultat);
}

// The interface I of AInstance, or nil.
template <Interface I>
IRef<I> Interroger(IInterface* AInstance) {
  IRef<I> LResultat;
  Supports<I>(AInstance, LResultat);
  return LResultat;
}

template <Interface I, Interface J>
IRef<I> Interroger(const IRef<J>& AInstance) {
  return Interroger<I>(AInstance.Get());
}
