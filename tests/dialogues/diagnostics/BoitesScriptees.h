#pragma once
// Answers the message boxes from a list of answers, in order, and notes each box as
// "titre | message | boutons nommés" (the names of the box's buttons by answer, from NomsBoutonsAffiches).
// A box beyond the list is a failure and gets mrNone. Registered as the application's message stack while
// it lives.

#include "dialogues/diagnostics/Debug_BreakPoint.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "support/ApplicationWidgets.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

class TBoitesScriptees {
public:
  explicit TBoitesScriptees(QList<Integer> AReponses) : Reponses(std::move(AReponses)) {
    ApplicationWidgets();
    const IRef<IPileGestionMessageSimple> Pile(
        Creer<TPileGestionMessageSimple>(IRef<IGestionMessageSimple>(Creer<TGestionnaire>(*this))));
    TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID}, Pile);
  }
  ~TBoitesScriptees() { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }
  TBoitesScriptees(const TBoitesScriptees&) = delete;
  TBoitesScriptees& operator=(const TBoitesScriptees&) = delete;

  QList<Integer> Reponses;
  QStringList Journal;
  // Runs while each box shows, before its answer.
  std::function<void()> PendantLaBoite;

private:
  static QString Noms() {
    const TypeNomsBoutons LNoms = NomsBoutonsAffiches();
    QStringList Textes;
    for (Integer Reponse = 1; Reponse <= 11; ++Reponse)
      if (!LNoms.NomDe(Reponse).isEmpty()) Textes << u"%1=%2"_s.arg(Reponse).arg(LNoms.NomDe(Reponse));
    return Textes.join(u", "_s);
  }

  class TGestionnaire final : public TImplemente<TObjetInterfacable, IGestionMessageSimple> {
    NORVIK_CLASSE(TGestionnaire, TObjetInterfacable);

    explicit TGestionnaire(TBoitesScriptees& ABoites) : TImplemente(true), FBoites(ABoites) {}

    Integer AfficherMessage(bool, const String& AMessage, const String& ATitre, Byte, TMsgDlgButtons, TControl*, bool,
                            bool, Byte, Byte) override {
      FBoites.Journal << ATitre + u" | "_s + AMessage + u" | "_s + Noms();
      if (FBoites.PendantLaBoite) FBoites.PendantLaBoite();
      EXPECT_FALSE(FBoites.Reponses.isEmpty()) << "boîte de trop : " << AMessage.toStdString();
      return FBoites.Reponses.isEmpty() ? mrNone : FBoites.Reponses.takeFirst();
    }
    Integer AfficherMessageAvecDelai(const String&, const String&, Integer, Byte, TMsgDlgButtons, bool, Byte,
                                     Byte) override {
      return mrNone;
    }
    Integer GetGenreGestionnaire() override { return 1; }

  private:
    TBoitesScriptees& FBoites;
  };
};
