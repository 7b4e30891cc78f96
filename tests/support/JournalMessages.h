#pragma once
// For the tests that expect message boxes, below the windows: while a TJournalMessagesNoyau lives, every box
// is noted in Journal as "message | titre" and answered with the first of Reponses, taken off the list, or
// else with Reponse, instead of being shown; AuMessage, when set, sees the state around each box as it
// comes. The test program makes its Qt application first.

#include "application/I_MessageSimple.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include <QStringList>

#include <functional>

class TJournalMessagesNoyau {
public:
  TJournalMessagesNoyau() {
    const IRef<IPileGestionMessageSimple> Pile(
        Creer<TPileGestionMessageSimple>(IRef<IGestionMessageSimple>(Creer<TGestionnaire>(*this))));
    TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID}, Pile);
  }
  ~TJournalMessagesNoyau() { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }
  TJournalMessagesNoyau(const TJournalMessagesNoyau&) = delete;
  TJournalMessagesNoyau& operator=(const TJournalMessagesNoyau&) = delete;

  QStringList Journal;
  QList<Integer> Reponses;
  Integer Reponse = mrOk;
  std::function<void()> AuMessage;

private:
  class TGestionnaire final : public TImplemente<TObjetInterfacable, IGestionMessageSimple> {
    NORVIK_CLASSE(TGestionnaire, TObjetInterfacable);

    explicit TGestionnaire(TJournalMessagesNoyau& AJournal) : TImplemente(true), FJournal(AJournal) {}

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
      if (FJournal.AuMessage) FJournal.AuMessage();
      return FJournal.Reponses.isEmpty() ? FJournal.Reponse : FJournal.Reponses.takeFirst();
    }

    TJournalMessagesNoyau& FJournal;
  };
};
