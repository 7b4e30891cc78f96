/*
 * Builds notification handlers that capture just a pointer to their relay, so copies share one
 * procedure; with an empty procedure the call does nothing.
 */
#include "controles/controles/ZvForwardEvent.h"

TForwardNotifyEvent::TForwardNotifyEvent(TComponent* AOwner, std::function<void(TObject*)> AProc)
    : TComponent(AOwner), FProc(std::move(AProc)) {}

void TForwardNotifyEvent::Declencher(TObject* ASender) {
  if (FProc) FProc(ASender);
}

TNotifyEvent CreerNotifyEvent(TComponent* AOwner, std::function<void(TObject*)> AProc) {
  auto* const Relais = new TForwardNotifyEvent(AOwner, std::move(AProc));
  return [Relais](TObject* ASender) { Relais->Declencher(ASender); };
}
