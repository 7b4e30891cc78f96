#pragma once
// Makes a container's enabled state reach its children: only containers that implement
// ITransmetteurActivable pass it on, each to its own children.

#include "vcl/controles/Controls.h"

#include "plateforme/Interface.h"

#include <span>

struct ITransmetteurActivable : IInterface {
  static constexpr TGUID IID = TGUID::De("{7F2C1B64-3D8A-4E51-9C07-2A6B5D4E8F13}");

  virtual TNotifyEvent GetSurActivation() = 0;
  virtual void SetSurActivation(TNotifyEvent AEvenement) = 0;
  virtual void MAJActivationDesDescandants(bool AActivation) = 0;

protected:
  ~ITransmetteurActivable() = default;
};

class TZvTransmetteurActivation final {
public:
  // AParent is not owned.
  explicit TZvTransmetteurActivation(TControl* AParent) : FParent(AParent) {}

  TNotifyEvent GetSurActivation() const { return FSurActivation; }
  void SetSurActivation(TNotifyEvent AEvenement) { FSurActivation = std::move(AEvenement); }
  // The children of the parent take AActivation; enabled, SurActivation is told.
  void MAJActivationDesDescandants(bool AActivation);

  // Each child of AControl takes AActivation, and so do its own children; a child that passes the state on
  // by itself is asked to. The controls to ignore are left alone, with theirs.
  static void TransmettreActivation(TControl* AControl, bool AActivation,
                                    std::span<TControl* const> AControlsAIgnorer = {});

private:
  TNotifyEvent FSurActivation;
  TControl* FParent;
};
