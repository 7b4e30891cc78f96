#pragma once

#include "objets/journaux/I_AdminJournalEvenement.h"

// An event of the server's mail journal: one run of mails.
struct IEvenementEnvoiCourrier : IEvenementJournal {
  static constexpr TGUID IID = TGUID::De("{CEF84D29-8F13-4183-B47E-4D7221E6D525}");

  virtual String GetResumeTexte() = 0;

protected:
  ~IEvenementEnvoiCourrier() = default;
};
