#pragma once
// Hides, in an event of the operations journal, what must not be stored in clear. Handed each event before
// anything of it is stored. Nothing of the console supplies one; the journal works without it.

#include "objets/xml/DomXml.h"
#include "plateforme/Interface.h"

struct IOffuscateur : IInterface {
  static constexpr TGUID IID = TGUID::De("{10C9E3DE-38CE-4892-B46E-E4DBED9BAC08}");
  // The event's element, holding what its event object wrote into it; may change it or add to it.
  virtual void OffusquerElement(const IDOMElement& AElement) = 0;
  // The text stored as the event's message.
  virtual String OffusquerMessage(const String& AMessage) = 0;

protected:
  ~IOffuscateur() = default;
};
