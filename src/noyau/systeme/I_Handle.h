#pragma once
// An owned system handle (a file descriptor, or a process handle of plateforme/Processus.h); -1 is none.

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/Processus.h"

struct IHandle : IInterface {
  static constexpr TGUID IID = TGUID::De("{AD9C2B7A-7D89-4872-9E95-5E5D01FB0FC9}");

  virtual THandle GetHandle() = 0;
  // Closes the owned handle (unless -1) when AHandle differs from it, then owns AHandle.
  virtual void SetHandle(THandle AHandle) = 0;

protected:
  ~IHandle() = default;
};

class TObjHandle final : public TImplemente<TObjetInterfacable, IHandle> {
  NORVIK_CLASSE(TObjHandle, TObjetInterfacable);

  explicit TObjHandle(THandle AHandle) : TImplemente(true), FHandle(AHandle) {}

  THandle GetHandle() override { return FHandle; }
  void SetHandle(THandle AHandle) override;

protected:
  ~TObjHandle() override;

private:
  THandle FHandle;
};

IRef<IHandle> CreerHandle(THandle AHandle);
