#pragma once
// Extracts entries from the system event log.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IExtracteurJournalEvenement : IInterface {
  static constexpr TGUID IID = TGUID::De("{ADB36474-C00B-41D4-8544-66D6AD02BB49}");

protected:
  ~IExtracteurJournalEvenement() = default;
};
