#pragma once
// A procedure taking the sender made into a notification handler that lives as long as a component: the
// procedure, and what it captured, are held by a small component of that owner and released with it.
// Main thread only.

#include "vcl/composants/Component.h"

class TForwardNotifyEvent final : public TComponent {
  NORVIK_CLASSE(TForwardNotifyEvent, TComponent);

  TForwardNotifyEvent(TComponent* AOwner, std::function<void(TObject*)> AProc);

  void Declencher(TObject* ASender);

protected:
  ~TForwardNotifyEvent() override = default;

private:
  std::function<void(TObject*)> FProc;
};

// The handler calls AProc through a TForwardNotifyEvent owned by AOwner; it must not be called once AOwner
// is freed. With a nil owner the component is never freed.
TNotifyEvent CreerNotifyEvent(TComponent* AOwner, std::function<void(TObject*)> AProc);
