// The support-token window over a token manager of the tests' own (the console has none): its two modes, the
// rows it lists and their order, ticks by a click, and the checks of "Valider".
#include "assistance/jetons/FicheListeTokenSAV.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "noyau/assistance/FormatTicketAssistance.h"
#include "support/BoucleApplicationEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Puts in the tokens it is given, and keeps what it was asked.
class TGestionnaireEssai final : public TImplemente<TObjetInterfacable, IGestionnaireListeTokenSAV> {
  NORVIK_CLASSE(TGestionnaireEssai, TObjetInterfacable);
  explicit TGestionnaireEssai(QList<TypeTokenSAV> ATokens) : TImplemente(true), FTokens(std::move(ATokens)) {}

  void Remplir(TTableAffTokenSAV& ATable, bool ARevocation) override {
    Revocation = ARevocation;
    for (const TypeTokenSAV& Token : FTokens)
      ATable.Ajouter(Token);
  }
  void Appliquer(TTableAffTokenSAV& ATable) override { Appliques = ATable.GetNumerosCoches(); }
  bool ExisteTokens() override { return !FTokens.isEmpty(); }

  std::optional<bool> Revocation;
  QList<Cardinal> Appliques;

protected:
  ~TGestionnaireEssai() override = default;

private:
  QList<TypeTokenSAV> FTokens;
};

TypeTokenSAV Token(Cardinal ANumero, const String& ANom, const String& ADroits, Integer AJour, bool AVisible = true) {
  TypeTokenSAV Resultat;
  Resultat.Numero = ANumero;
  Resultat.GenreRessource = u"Base élèves"_s;
  Resultat.Nom = ANom;
  Resultat.Prenom = u"Léa"_s;
  Resultat.Droits = ADroits;
  Resultat.DateFinValidite = EncodeDate(2026, 12, AJour);
  Resultat.Visible = AVisible;
  return Resultat;
}

// Four tokens, the third hidden by the manager.
QList<TypeTokenSAV> Tokens() {
  return {Token(11, u"martin"_s, u"Lecture"_s, 20), Token(12, u"Bernard"_s, u"Écriture"_s, 18),
          Token(13, u"Caché"_s, u"Lecture"_s, 17, false), Token(14, u"Durand"_s, u"Lecture"_s, 21)};
}

// The token numbers in the order shown.
QList<Cardinal> Affiches(TTableAffTokenSAV& ATable) {
  QList<Cardinal> Resultat;
  for (Integer Rang = 1; Rang <= ATable.GetNombreLignesTriees(); ++Rang)
    Resultat << ATable.Article(ATable.GetNumeroAuRang(Rang), TypeArticleAbsent::abDefaut)->Numero;
  return Resultat;
}

class FicheListeTokenSAV : public TEssaiBoucleApplication {
protected:
  // Opens the window modally; AActions acts in it before it closes. The modal result.
  TModalResult Afficher(bool AAugmentation, std::function<void(TFicheListeTokenSAV&)> AActions) {
    FFiche = TPossede<TFicheListeTokenSAV>(new TFicheListeTokenSAV(nullptr, FGestionnaire, AAugmentation));
    QuandModaleOuverte<TFicheListeTokenSAV>(std::move(AActions));
    return FFiche->ShowModal();
  }
  // A click in the check cell of the shown row ARang (from 1).
  static void Cocher(TFicheListeTokenSAV& AFiche, Integer ARang) {
    TNorvikListe* const Grille = AFiche.ListeTokenSAV().GetListe();
    const TRect Cellule = Grille->Geometrie().CellRect(0, AFiche.ListeTokenSAV().GetFixedRows() + ARang - 1, false);
    CliquerEn(Grille, QPoint((Cellule.Left + Cellule.Right) / 2, (Cellule.Top + Cellule.Bottom) / 2));
  }

  const IRef<TGestionnaireEssai> FGestionnaire = Creer<TGestionnaireEssai>(Tokens());
  TPossede<TFicheListeTokenSAV> FFiche;
  TJournalMessages FMessages;
};

}  // namespace

// Revoke mode: the manager fills it as such; the hidden token is not listed and the others come by end of
// validity, then by name once its title is clicked; a click ticks a row, a second click unticks it; the ticked
// tokens go to the manager.
TEST_F(FicheListeTokenSAV, RevocationDesAccesCoches) {
  const TModalResult Resultat = Afficher(false, [](TFicheListeTokenSAV& AFiche) {
    EXPECT_EQ(AFiche.GetCaption(), u"Révoquer l'accès à mes données"_s);
    EXPECT_EQ(AFiche.LabelConsignes().GetCaption(), u"Cochez les accès que vous souhaitez révoquer"_s);
    EXPECT_FALSE(AFiche.PanelTicketSAV().GetVisible());
    EXPECT_FALSE(AFiche.PanelDureeValidite().GetVisible());
    EXPECT_EQ(Affiches(AFiche.Table()), (QList<Cardinal>{12, 11, 14}));
    EXPECT_EQ(AFiche.ListeTokenSAV().GetListe()->RowCount(), AFiche.ListeTokenSAV().GetFixedRows() + 3);
    // A click on the title "Nom" sorts by name.
    TNorvikListe* const Grille = AFiche.ListeTokenSAV().GetListe();
    const TRect Titre = Grille->Geometrie().CellRect(2, 0, false);
    CliquerEn(Grille, QPoint((Titre.Left + Titre.Right) / 2, (Titre.Top + Titre.Bottom) / 2));
    EXPECT_EQ(AFiche.Table().GetColonneTri(), TypeColonneListeTokenSAV::colNom);
    EXPECT_EQ(Affiches(AFiche.Table()), (QList<Cardinal>{12, 14, 11}));
    Cocher(AFiche, 1);
    Cocher(AFiche, 3);
    Cocher(AFiche, 1);
    EXPECT_EQ(AFiche.Table().GetNumerosCoches(), QList<Cardinal>{11});
    Cliquer(AFiche.BtnValider());
  });
  EXPECT_EQ(Resultat, mrOk);
  EXPECT_EQ(FGestionnaire->Revocation, true);
  EXPECT_TRUE(FMessages.Journal.isEmpty()) << FMessages.Journal.join(u'\n').toStdString();
  EXPECT_TRUE(FGestionnaire->Appliques.isEmpty());
  FFiche->AppliquerChoix();
  EXPECT_EQ(FGestionnaire->Appliques, QList<Cardinal>{11});
}

// Nothing ticked, also with no token at all: "Valider" says so and the window stays open.
TEST_F(FicheListeTokenSAV, AucuneLigneCochee) {
  for (const bool SansToken : {false, true}) {
    const IRef<TGestionnaireEssai> Gestionnaire = SansToken ? Creer<TGestionnaireEssai>(QList<TypeTokenSAV>())
                                                            : Creer<TGestionnaireEssai>(Tokens());
    FFiche = TPossede<TFicheListeTokenSAV>(new TFicheListeTokenSAV(nullptr, Gestionnaire, false));
    FMessages.Journal.clear();
    QuandModaleOuverte<TFicheListeTokenSAV>([](TFicheListeTokenSAV& AFiche) {
      Cliquer(AFiche.BtnValider());
      EXPECT_EQ(AFiche.GetModalResult(), mrNone);
      EXPECT_TRUE(AFiche.isVisible());
    });
    EXPECT_EQ(FFiche->ShowModal(), mrCancel);
    EXPECT_EQ(FMessages.Journal, QStringList{u"Vous n'avez coché aucune ligne. | "_s});
  }
}

// Grant mode: the ticket and the duration are asked; a ticket that is missing or badly formed keeps the window
// open with the check's message; "#12356" and "12356" pass.
TEST_F(FicheListeTokenSAV, AttributionAvecNumeroDeTicket) {
  String Incorrect;
  VerifierFormatNumTicket(u"abc"_s, String(), true, Incorrect);
  struct TCas {
    const char16_t* Ticket;
    bool Accepte;
  };
  for (const TCas Cas : {TCas{u"", false}, TCas{u"abc", false}, TCas{u"#12356", true}, TCas{u"12356", true}}) {
    FMessages.Journal.clear();
    const TModalResult Resultat = Afficher(true, [&Cas](TFicheListeTokenSAV& AFiche) {
      EXPECT_EQ(AFiche.GetCaption(), u"Attribuer de nouveaux droits d'accès à mes données"_s);
      EXPECT_EQ(AFiche.LabelConsignes().GetCaption(), u"* Champ obligatoire"_s);
      EXPECT_TRUE(AFiche.LabelConsignes().Font().GetStyle().Contient(TFontStyle::fsItalic));
      EXPECT_TRUE(AFiche.PanelTicketSAV().GetVisible());
      EXPECT_TRUE(AFiche.PanelDureeValidite().GetVisible());
      EXPECT_EQ(AFiche.EditNbJours().GetValue(), 5);
      // The duration reads as a sentence, from left to right.
      std::map<Integer, String> Phrase;
      for (Integer I = 0; I < AFiche.PanelDureeValidite().ControlCount(); ++I) {
        TControl* const Controle = AFiche.PanelDureeValidite().Controls(I);
        auto* const Label = dynamic_cast<TZvLabel*>(Controle);
        Phrase[Controle->Left()] = Label ? Label->GetCaption() : String::number(AFiche.EditNbJours().GetValue());
      }
      QStringList Mots;
      for (const auto& [Gauche, Mot] : Phrase)
        Mots.append(Mot);
      EXPECT_EQ(Mots.join(u' '), u"Ce nouvel accès sera révoqué après 5 jours."_s);
      Cocher(AFiche, 2);
      AFiche.EditTicketSAV().SetText(QString::fromUtf16(Cas.Ticket));
      Cliquer(AFiche.BtnValider());
      EXPECT_EQ(AFiche.GetModalResult(), Cas.Accepte ? mrOk : mrNone);
    });
    EXPECT_EQ(Resultat, Cas.Accepte ? mrOk : mrCancel) << QString::fromUtf16(Cas.Ticket).toStdString();
    EXPECT_EQ(FGestionnaire->Revocation, false);
    if (Cas.Accepte) {
      EXPECT_TRUE(FMessages.Journal.isEmpty());
    } else {
      EXPECT_EQ(FMessages.Journal.size(), 1);
      EXPECT_TRUE(FMessages.Journal.value(0).startsWith(Incorrect)) << FMessages.Journal.value(0).toStdString();
    }
  }
}

// The sort columns: names without case; "Nature" has no comparison and leaves the rows as they were.
TEST_F(FicheListeTokenSAV, TriParColonne) {
  const TPossede<TTableAffTokenSAV> Table(Creer<TTableAffTokenSAV>());
  FGestionnaire->Remplir(*Table, true);
  Table->ValiderModifications();
  EXPECT_EQ(Affiches(*Table), (QList<Cardinal>{12, 11, 14}));
  Table->SetColonneTri(TypeColonneListeTokenSAV::colNom);
  EXPECT_EQ(Affiches(*Table), (QList<Cardinal>{12, 14, 11}));
  Table->SetSensTri({-1, 1});
  Table->SetColonneTri(TypeColonneListeTokenSAV::colNom);
  EXPECT_EQ(Affiches(*Table), (QList<Cardinal>{11, 14, 12}));
  Table->SetColonneTri(TypeColonneListeTokenSAV::colNature);
  EXPECT_EQ(Affiches(*Table), (QList<Cardinal>{11, 14, 12}));
  Table->BasculerCoche(Table->GetNumeroAuRang(2));
  Table->BasculerCoche(0);
  EXPECT_EQ(Table->GetNumerosCoches(), QList<Cardinal>{14});
}
