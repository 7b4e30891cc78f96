#pragma once
// Base of the objects that several threads hold through one interface at the same time (a wait service and
// the workers it wakes, a treatment and the thread that runs it): an atomic reference count. Derive from
// TCompteAtomique<I, IAncetres...>: QueryInterface answers IInterface, I and the ancestors of I listed, all
// with the one I pointer. Created with new and held through IRef; the last release deletes the object.
// The interfaced objects of the object model (TObjetInterfacable) keep their plain count: one thread at a
// time.
//
// A count past its range, a release at 0 and a destruction while referenced are bugs of the callers: they
// abort (NORVIK_VERIFIER).

#include "plateforme/Interface.h"
#include "plateforme/Verification.h"

#include <atomic>
#include <limits>
#include <type_traits>

template <Interface I, Interface... IAncetres>
requires(std::is_base_of_v<IAncetres, I>&&...) class TCompteAtomique : public I {
public:
  TCompteAtomique(const TCompteAtomique&) = delete;
  TCompteAtomique& operator=(const TCompteAtomique&) = delete;

  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override {
    if (AIID != IInterface::IID && AIID != I::IID && ((AIID != IAncetres::IID) && ...)) {
      *AObjet = nullptr;
      return E_NOINTERFACE;
    }
    *AObjet = static_cast<I*>(this);
    _AddRef();
    return S_OK;
  }
  Integer _AddRef() override {
    const Integer Avant = FCompteReferences.fetch_add(1, std::memory_order_relaxed);
    NORVIK_VERIFIER(Avant < std::numeric_limits<Integer>::max());
    return Avant + 1;
  }
  // The thread of the last release deletes the object, after every other thread's use of it.
  Integer _Release() override {
    const Integer Avant = FCompteReferences.fetch_sub(1, std::memory_order_acq_rel);
    NORVIK_VERIFIER(Avant > 0);
    if (Avant == 1) delete this;
    return Avant - 1;
  }

protected:
  TCompteAtomique() = default;
  virtual ~TCompteAtomique() { NORVIK_VERIFIER(FCompteReferences.load(std::memory_order_relaxed) == 0); }

private:
  std::atomic<Integer> FCompteReferences{0};
};
