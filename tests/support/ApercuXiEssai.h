#pragma once
// For the tests of the table overview: a window opened over twelve measures.

#include "listes/listes/apercu/ZvXiOverview.h"
#include "objets/collections/Xi.h"

#include "support/FicheEssai.h"
#include "support/MessagesEssai.h"

#include <boost/describe/class.hpp>

struct Mesure {
  String Lieu;
  Integer Niveau = 0;
  double Valeur = 0;
};
BOOST_DESCRIBE_STRUCT(Mesure, (), (Lieu, Niveau, Valeur))

class TMesures final : public TXi<Mesure> {
  NORVIK_CLASSE(TMesures, TXi<Mesure>);
};

// Niveau 1 to 12; Lieu "Nord" for even ones, "Sud" for odd; Valeur = Niveau + 0.5.
class TEssaiXiOverview : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    for (Integer Niveau = 1; Niveau <= 12; ++Niveau)
      FSource->Ajouter(Mesure{Niveau % 2 == 0 ? u"Nord"_s : u"Sud"_s, Niveau, Niveau + 0.5});
  }
  TXiOverview& Ouvrir() {
    FFenetre = new TXiOverview(FFiche.Get(), TPoint{0, 0}, FSource.Get(), nullptr, nullptr, false);
    return *FFenetre;
  }
  void Filtrer(Integer ACellule, const String& AOperateur, const String& AValeur) {
    FFenetre->PreparerMenuColonne(FFenetre->GetColonne(ACellule));
    FFenetre->MnuOperatorClick(FFenetre->GetMenuOperateur(AOperateur));
    FFenetre->EdFilter->SetTexteSansRecherche(AValeur);
    FFenetre->EdFilterItemSelected();
  }
  // The Niveau of the shown data rows, in display order.
  QList<Integer> Niveaux() const {
    QList<Integer> Resultat;
    TTableAffDebug& Table = FFenetre->GetTableAff();
    for (Integer Rang = 1; Rang <= Table.GetNombreLignesTriees(); ++Rang)
      if (const TypeLigneTable* Ligne = Table.Article(Table.GetNumeroAuRang(Rang), TypeArticleAbsent::abNil);
          Ligne && !Ligne->FEstUnPere)
        Resultat << Ligne->Champs.at(2).IntValue;
    return Resultat;
  }

  TPossede<TMesures> FSource{::Creer<TMesures>()};
  TXiOverview* FFenetre = nullptr;
  TJournalMessages FMessages;
};
