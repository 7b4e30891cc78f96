/*
 * Drives the certificate dialogs through their real modal loops: importing a PKCS#12 file, viewing
 * one certificate and choosing one from a store. Each test first queues what the user does on the
 * dialog, then makes the blocking call that opens it, so the actions run inside that call. What
 * the dialog showed is copied into local variables and checked after the call returns, along with
 * the result, the stores and the message journal.
 */
#include "gui/securite/DialoguesCertificats.h"

#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "gui/securite/ListeTextes.h"

#include "support/BoucleApplicationEssai.h"
#include "support/Environnement.h"
#include "support/FichiersCertificatsEssai.h"
#include "support/MessagesEssai.h"
#include "support/SourisEssai.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <functional>

namespace {

class DialoguesCertificats : public TEssaiBoucleApplication {
protected:
  // AActions runs on the modal dialog of type T, as the user would act.
  template <class T>
  static void Agir(std::function<void(T&)> AActions) {
    // A zero-delay timer fires only once an event loop runs, here the modal loop of the dialog
    // opened next. Agir must therefore come before the call that opens the dialog, once for each
    // dialog.
    QTimer::singleShot(0, [AActions = std::move(AActions)] {
      auto* const Fiche = dynamic_cast<T*>(QApplication::activeModalWidget());
      ASSERT_NE(Fiche, nullptr);
      QApplication::processEvents();
      AActions(*Fiche);
      // Actions that left the dialog undecided, with mrNone, would keep the modal call from
      // returning, so it is closed here.
      if (Fiche->isVisible() && Fiche->GetModalResult() == mrNone) Fiche->Close();
    });
  }

  // The file is closed, and so flushed, when Sortie goes out of scope, before the caller can use
  // the path.
  String Ecrire(const String& ANom, const QByteArray& AOctets) {
    const String Fichier = FEnvironnement.Chemin(ANom);
    QFile Sortie(Fichier);
    EXPECT_TRUE(Sortie.open(QIODevice::WriteOnly));
    Sortie.write(AOctets);
    return Fichier;
  }

  TEnvironnementPrive FEnvironnement;
  TJournalMessages FMessages;
  TFichiersCertificatsEssai FFichiers;
};

// A wrong password is said and keeps the dialog open with nothing stored; the right one imports the file,
// chain included, into the store given.
TEST_F(DialoguesCertificats, Import) {
  const String Fichier = Ecrire(u"serveur.p12"_s, FFichiers.Pkcs12("p@ss"));
  const IRef<IMagasinCertificats> Magasin = OuvrirMagasinSysteme(u"MY"_s, true);
  // Starts at -1 so that the 0 expected below also proves that the actions ran.
  Integer Stockes = -1;
  bool OuvertApresErreur = false;
  Agir<TFicheImportCertificats>([&](TFicheImportCertificats& AFiche) {
    // The spaces around the path must be trimmed: the expected message quotes it without them.
    AFiche.GetEditFichier()->SetText(u" "_s + Fichier + u" "_s);
    AFiche.GetEditMotDePasse()->SetText(u"faux"_s);
    Cliquer(*AFiche.GetBoutonImporter());
    OuvertApresErreur = AFiche.GetModalResult() == mrNone;
    Stockes = Integer(Magasin->GetCertificats().size());
    AFiche.GetEditMotDePasse()->SetText(u"p@ss"_s);
    Cliquer(*AFiche.GetBoutonImporter());
  });
  EXPECT_TRUE(AssistantImportCertificats(u"Import de certificats"_s, *Magasin));
  EXPECT_TRUE(OuvertApresErreur);
  EXPECT_EQ(Stockes, 0);
  EXPECT_EQ(FMessages.Journal,
            QStringList({u"Le mot de passe du fichier \"%1\" est incorrect. | Import de certificats"_s.arg(Fichier)}));
  EXPECT_EQ(Magasin->GetCertificats().size(), 2);
  // Both certificates of the file go to the store given; the chain is not spread over the CA and
  // ROOT stores.
  EXPECT_TRUE(OuvrirMagasinSysteme(u"CA"_s, true)->GetCertificats().isEmpty());
  EXPECT_TRUE(OuvrirMagasinSysteme(u"ROOT"_s, true)->GetCertificats().isEmpty());

  Agir<TFicheImportCertificats>([&](TFicheImportCertificats& AFiche) { Cliquer(*AFiche.GetBoutonAnnuler()); });
  EXPECT_FALSE(AssistantImportCertificats(u"Import de certificats"_s, *Magasin));
}

TEST_F(DialoguesCertificats, Vue) {
  const IRef<ICertificat> Certificat = CreerCertificat(FFichiers.Serveur);
  Certificat->GetContexte(false)->NomConvivial = u"Serveur web"_s;
  QList<QStringList> Lignes;
  String Titre;
  Agir<TFicheListeCertificats>([&](TFicheListeCertificats& AFiche) {
    Titre = AFiche.GetCaption();
    Lignes = AFiche.GetLignes().GetLignes();
    Cliquer(*AFiche.GetBoutonFermer());
  });
  AfficherCertificat(*Certificat);
  EXPECT_EQ(Titre, u"Certificat"_s);
  ASSERT_EQ(Lignes.size(), 10);
  EXPECT_EQ(Lignes[0], QStringList({u"Délivré à"_s, u"CN=serveur.norvik.test"_s}));
  EXPECT_EQ(Lignes[4], QStringList({u"Rôles prévus"_s, u"<Tous>"_s}));
  EXPECT_EQ(Lignes[6], QStringList({u"Nom convivial"_s, u"Serveur web"_s}));
  EXPECT_EQ(Lignes[7][1], u"Vous avez une clé privée qui correspond à ce certificat."_s);
  // 59 characters fit twenty pairs with nineteen separators: 40 + 19.
  EXPECT_EQ(Lignes[8][1].size(), 20 * 3 - 1);
}

// The chooser gives the chosen certificate, nil on cancel; with an empty store nothing can be validated.
TEST_F(DialoguesCertificats, Choix) {
  const IRef<IMagasinCertificats> Magasin = OuvrirMagasinSysteme(u"MY"_s, false);
  Magasin->Ajouter(*CreerCertificat(FFichiers.Serveur), String());
  Magasin->Ajouter(*CreerCertificat(FFichiers.Autorite), String());
  QStringList Sujets;
  Agir<TFicheListeCertificats>([&](TFicheListeCertificats& AFiche) {
    for (const QStringList& Ligne : AFiche.GetLignes().GetLignes())
      Sujets << Ligne.first();
    // Found by name, as the order of the list is not assumed; the subjects are sorted before their
    // check for the same reason.
    AFiche.GetLignes().Selectionner(Sujets.indexOf(u"Autorite Norvik"_s));
    Cliquer(*AFiche.GetBoutonValider());
  });
  const IRef<ICertificat> Choisi = ChoisirCertificatDansMagasin(*Magasin);
  ASSERT_TRUE(Choisi);
  EXPECT_EQ(Choisi->GetNomSujet(TypeChaineNom::SimpleName), u"Autorite Norvik"_s);
  Sujets.sort();
  EXPECT_EQ(Sujets, QStringList({u"Autorite Norvik"_s, u"serveur.norvik.test"_s}));

  Agir<TFicheListeCertificats>([](TFicheListeCertificats& AFiche) { Cliquer(*AFiche.GetBoutonFermer()); });
  EXPECT_FALSE(ChoisirCertificatDansMagasin(*Magasin));

  bool ValidationPossible = true;
  Agir<TFicheListeCertificats>([&](TFicheListeCertificats& AFiche) {
    ValidationPossible = AFiche.GetBoutonValider()->GetEnabled();
    // A click on the disabled button leaves mrNone, so Agir closes the dialog and the chooser
    // returns nil.
    Cliquer(*AFiche.GetBoutonValider());
  });
  EXPECT_FALSE(ChoisirCertificatDansMagasin(*OuvrirMagasinSysteme(u"VIDE"_s, false)));
  EXPECT_FALSE(ValidationPossible);
}

}  // namespace
