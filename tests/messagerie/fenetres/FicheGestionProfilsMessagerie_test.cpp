// The profiles window against the stand-in relay's profile service: what reaches the server once the
// window is validated, and nothing before.
#include "messagerie/fenetres/FicheGestionProfilsMessagerie.h"

#include "MessagerieRelaisEssai.h"

#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/I_Saisies.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "support/BoucleApplicationEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

namespace {

const char* const EtatProfils = R"({"Messagerie": {"Profils": [
  {"Identifiant": "P1", "Nom": "Académie", "Serveur": "smtp.a.fr", "Port": 465, "Login": "moi", "MotDePasse": "mdp"},
  {"Identifiant": "P4", "Nom": "Hébergeur", "Serveur": "smtp.h.fr"},
  {"Identifiant": "P6", "Nom": "Rectorat", "Serveur": "smtp.r.fr"}]}})";

class FicheGestionProfilsMessagerie : public TEssaiBoucleApplication {
protected:
  using TFiche = TFicheGestionProfilsMessagerie;

  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    QObject::connect(&FMinuterie, &QTimer::timeout, [this] { TaperNom(); });
    FMinuterie.start(1);
  }
  void TearDown() override {
    FMinuterie.stop();
    TEssaiBoucleApplication::TearDown();
  }

  // Opens the window on the relay's profiles; AActions acts in it, as the user would, before it closes.
  void Gerer(TMessagerieRelaisEssai& ARelais, bool AModificationAutorisee, std::function<void(TFiche&)> AActions) {
    QuandModaleOuverte<TFiche>([this, AActions = std::move(AActions)](TFiche& AFiche) {
      FGrille = AFiche.ListeProfils().GetListe();
      AActions(AFiche);
      FGrille = nullptr;
    });
    TFiche::Gerer(nullptr, nullptr, nullptr, AModificationAutorisee, ARelais.Profils, true);
  }
  // The names typed in the next entries, in turn; an entry with none left is abandoned.
  void Saisir(const QStringList& ANoms) { FNoms = ANoms; }
  // The grid row of a profile.
  static Integer Ligne(TFiche& AFiche, const String& ANom) {
    EXPECT_TRUE(AFiche.SelectionnerProfil(ANom)) << ANom.toStdString();
    return Integer(AFiche.ListeProfils().GetListe()->GetLigneSelectionnee(1)) + AFiche.ListeProfils().GetFixedRows() -
           1;
  }
  // A click on the creation row, whose entry takes the next name.
  void CliquerCreation() {
    const TRect Cellule = FGrille->Geometrie().CellRect(0, 1, false);
    CliquerEn(FGrille, QPoint((Cellule.Left + Cellule.Right) / 2, (Cellule.Top + Cellule.Bottom) / 2));
  }
  static void Supprimer(TFiche& AFiche, const String& ANom) {
    ASSERT_TRUE(AFiche.SelectionnerProfil(ANom)) << ANom.toStdString();
    AFiche.ListeProfils().GetListe()->Selection().SupprimerSelection();
  }
  static QStringList Profils(TMessagerieRelaisEssai& ARelais) {
    QStringList Resultat;
    for (const TypeProfilMessagerie& Profil : ARelais.Profils->RecupererListe())
      Resultat << Profil.Identifiant + u'=' + Profil.Nom;
    return Resultat;
  }
  static TypeStatutModificationProfil Statut(TFiche& AFiche, const String& ANom) {
    for (const auto& [Numero, Ligne] : AFiche.Profils())
      if (Ligne.Profil.Nom == ANom) return Ligne.Statut;
    ADD_FAILURE() << ANom.toStdString();
    return TypeStatutModificationProfil::SMP_NonModifie;
  }

  TJournalMessages FMessages;

private:
  void TaperNom() {
    if (!FGrille || !TSingletonGestionSaisies::EstEnSaisie() ||
        TSingletonGestionSaisies::GetEtatSaisie() != TEtatSaisie::esInit)
      return;
    if (FNoms.isEmpty()) {
      TSingletonGestionSaisies::SortirSiEnSaisie(true);
      return;
    }
    QLineEdit* const Editeur = FGrille->findChild<TCustomEdit*>()->findChild<QLineEdit*>();
    Editeur->selectAll();
    Taper(Editeur, FNoms.takeFirst());
    EnvoyerTouche(Editeur, Qt::Key_Return);
  }

  QTimer FMinuterie;
  TNorvikListe* FGrille = nullptr;
  QStringList FNoms;
};

}  // namespace

// A profile made then deleted sends nothing; a rename keeps the identifier; a new password marks the
// profile, going back to it unchanged does not; the new profile is added with an identifier of the relay's.
TEST_F(FicheGestionProfilsMessagerie, ModificationsEnvoyeesALaValidation) {
  TMessagerieRelaisEssai Relais(EtatProfils);
  Gerer(Relais, true, [&](TFiche& AFiche) {
    EXPECT_EQ(AFiche.ListeProfils().GetFixedRows(), 2);
    EXPECT_FALSE(AFiche.Frame().GetVisible());
    Saisir({u"Brouillon"_s});
    CliquerCreation();
    ASSERT_TRUE(AFiche.ProfilSelectionne());
    EXPECT_EQ(AFiche.ProfilSelectionne()->Profil.Nom, u"Brouillon"_s);
    EXPECT_TRUE(AFiche.Frame().GetVisible());
    Supprimer(AFiche, u"Brouillon"_s);
    EXPECT_FALSE(AFiche.Frame().GetVisible());

    Saisir({u"Hôte"_s});
    AFiche.ListeProfils().GetListe()->Edition().EditerCellule({0, Ligne(AFiche, u"Hébergeur"_s)});
    ASSERT_TRUE(AFiche.SelectionnerProfil(u"Académie"_s));
    EXPECT_EQ(AFiche.Frame().EditSmtp().GetText(), u"smtp.a.fr"_s);
    AFiche.Frame().EditMotDePasseSMTP().SetText(u"nouveau"_s);
    ASSERT_TRUE(AFiche.SelectionnerProfil(u"Rectorat"_s));
    EXPECT_EQ(Statut(AFiche, u"Académie"_s), TypeStatutModificationProfil::SMP_Modifie);
    ASSERT_TRUE(AFiche.SelectionnerProfil(u"Hôte"_s));
    EXPECT_EQ(Statut(AFiche, u"Rectorat"_s), TypeStatutModificationProfil::SMP_NonModifie);

    Saisir({u"Nouveau"_s});
    CliquerCreation();
    ASSERT_EQ(AFiche.ProfilSelectionne()->Profil.Nom, u"Nouveau"_s);
    AFiche.Frame().EditSmtp().SetText(u"smtp.n.fr"_s);
    EXPECT_EQ(Profils(Relais), QStringList({u"P1=Académie"_s, u"P4=Hébergeur"_s, u"P6=Rectorat"_s}));
    AFiche.BtnValider().Click();
  });
  EXPECT_TRUE(FMessages.Journal.isEmpty()) << FMessages.Journal.join(u'\n').toStdString();
  EXPECT_EQ(Profils(Relais), QStringList({u"P1=Académie"_s, u"P4=Hôte"_s, u"P6=Rectorat"_s, u"P7=Nouveau"_s}));
  const TArrayProfilMessagerie Lus = Relais.Profils->RecupererListe();
  EXPECT_EQ(Lus[0].ConfigSmtp.MotDePasse.EnClair(), u"nouveau"_s);
  EXPECT_EQ(Lus[0].ConfigSmtp.Identifiant.EnClair(), u"moi"_s);
  EXPECT_EQ(Lus[1].ConfigSmtp.NomServeur, u"smtp.h.fr"_s);
  EXPECT_EQ(Lus[3].ConfigSmtp.NomServeur, u"smtp.n.fr"_s);
  EXPECT_EQ(Lus[3].ConfigSmtp.PortTcpServeur, 587);
}

// A name taken is refused in the window. Two deletions whose first fails on the server: the second is not
// sent, one failure is shown with its message, the second profile stays.
TEST_F(FicheGestionProfilsMessagerie, NomPrisEtEchecDUneSuppression) {
  TMessagerieRelaisEssai Relais(EtatProfils);
  Gerer(Relais, true, [&](TFiche& AFiche) {
    Saisir({u"Rectorat"_s});
    AFiche.ListeProfils().GetListe()->Edition().EditerCellule({0, Ligne(AFiche, u"Hébergeur"_s)});
    EXPECT_EQ(FMessages.Journal, QStringList{u"Un profil d'envoi d'e-mails existe déjà avec ce nom | "_s});
    EXPECT_EQ(Statut(AFiche, u"Hébergeur"_s), TypeStatutModificationProfil::SMP_NonModifie);
    FMessages.Journal.clear();
    Supprimer(AFiche, u"Académie"_s);
    Supprimer(AFiche, u"Hébergeur"_s);
    EXPECT_EQ(AFiche.IdentifiantsSupprimes(), QStringList({u"P1"_s, u"P4"_s}));
    // Another console removes the first one meanwhile.
    Relais.Profils->SupprimerProfil(u"P1"_s);
    AFiche.BtnValider().Click();
  });
  EXPECT_EQ(FMessages.Journal, QStringList{u"1 échec(s)\r\nLe profil d'envoi d'e-mails P1 n'existe pas. | "_s});
  EXPECT_EQ(Profils(Relais), QStringList({u"P4=Hébergeur"_s, u"P6=Rectorat"_s}));
}

// Without the right to modify: no creation row, no deletion, the settings disabled. Cancelling sends
// nothing; no service, no window.
TEST_F(FicheGestionProfilsMessagerie, SansDroitDeModificationEtAnnulation) {
  TMessagerieRelaisEssai Relais(EtatProfils);
  Gerer(Relais, false, [&](TFiche& AFiche) {
    EXPECT_EQ(AFiche.ListeProfils().GetFixedRows(), 1);
    EXPECT_FALSE(AFiche.ListeProfils().GetKivOptions().Contient(TKivOption::AvecCreation));
    EXPECT_FALSE(AFiche.PanelParametres().GetEnabled());
    Supprimer(AFiche, u"Rectorat"_s);
    EXPECT_TRUE(AFiche.IdentifiantsSupprimes().isEmpty());
    AFiche.BtnAnnuler().Click();
  });
  Gerer(Relais, true, [&](TFiche& AFiche) {
    Supprimer(AFiche, u"Rectorat"_s);
    AFiche.BtnAnnuler().Click();
  });
  EXPECT_EQ(Profils(Relais), QStringList({u"P1=Académie"_s, u"P4=Hébergeur"_s, u"P6=Rectorat"_s}));
  EXPECT_TRUE(FMessages.Journal.isEmpty());
  TFiche::Gerer(nullptr, nullptr, nullptr, true, nullptr, true);
}
