#pragma once
// Extracts a part of the operations journal's file as XML text: the journal hands it its current file and
// what the caller asks for. Nothing of the console supplies one; the journal works without it.

#include "plateforme/Interface.h"

#include <QStringList>

struct IExtracteurJournalEvenement : IInterface {
  static constexpr TGUID IID = TGUID::De("{ADB36474-C00B-41D4-8544-66D6AD02BB49}");
  // The extract of the journal file AFichier that AValeurs ask for; empty when there is none.
  virtual String ExtraireTexte(const String& AFichier, const QStringList& AValeurs) = 0;

protected:
  ~IExtracteurJournalEvenement() = default;
};
