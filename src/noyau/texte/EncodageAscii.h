#pragma once
// US-ASCII: what it cannot carry comes back as "?", which the entity replacement of the HTML texts looks for.

#include "plateforme/Encodage.h"

class TEncodageAscii final : public TEncoding {
public:
  TBytes GetBytes(const String& ATexte) const override;
  TBytes GetPreamble() const override { return {}; }

protected:
  String Decoder(const Byte* AOctets, qsizetype ANombre) const override;
};
