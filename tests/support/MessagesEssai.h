#pragma once
// For the tests that expect message boxes: while a TJournalMessages lives, every box is noted in Journal as
// "message | titre" and answered with the first of Reponses, taken off the list, or else with Reponse,
// instead of being shown.

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "support/ApplicationWidgets.h"
#include "vcl/formes/I_MessageSimple.h"

#include <QStringList>

class TJournalMessages {
public:
  TJournalMessages() {
    ApplicationWidgets();
    const IRef<IPileGestionMessageSimple> Pile(
        Creer<TPileGestionMessageSimple>(IRef<IGestionMessageSimple>(Creer<TGestionnaire>(*this))));
    TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID}, Pile);
  }
  ~TJournalMessages() { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }
  TJournalMessages(const TJournalMessages&) = delete;
  TJournalMessages& operator=(const TJournalMessages&) = delete;

  QStringList Journal;
  QList<Integer> Reponses;
  Integer Reponse = mrOk;

private:
  class TGestionnaire final : public TImplemente<TObjetInterfacable, IGestionMessageSimple> {
    NORVIK_CLASSE(TGestionnaire, TObjetInterfacable);

    explicit TGestionnaire(TJournalMessages& AJournal) : TImplemente(true), FJournal(AJournal) {}

    Integer AfficherMessage(bool, const String& AMessage, const String& ATitre, Byte, TMsgDlgButtons, TControl*, bool,
                            bool, Byte, Byte) override {
      return Noter(AMessage, ATitre);
    }
    Integer AfficherMessageAvecDelai(const String& AMessage, const String& ATitre, Integer, Byte, TMsgDlgButtons, bool,
                                     Byte, Byte) override {
      return Noter(AMessage, ATitre);
    }
    Integer GetGenreGestionnaire() override { return 1; }

  private:
    Integer Noter(const String& AMessage, const String& ATitre) {
      FJournal.Journal << AMessage + u" | "_s + ATitre;
      return FJournal.Reponses.isEmpty() ? FJournal.Reponse : FJournal.Reponses.takeFirst();
    }

    TJournalMessages& FJournal;
  };
};
