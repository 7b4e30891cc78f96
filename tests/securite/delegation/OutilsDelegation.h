/*
 * Turns settings into bytes or XML text and back, and checks a round trip by writing what was read
 * a second time and comparing the two outputs. The comparison sees what is written: a value left
 * out of both outputs goes unnoticed. The three classes answer interfaces with fixed or recorded
 * data; the manager keeps its calls in public fields, which a test can read afterwards or fill
 * beforehand.
 */
#pragma once
// What the tests of the delegated-authentication settings share: the binary and XML round trips, a
// file-update manager that records what it is asked (the hosting program's own is not part of this
// program), a folder, and certificates in Base64.

#include "noyau/fichiers/I_DossierSpecial.h"
#include "noyau/interfaces/I_GestionnaireMiseAjourFichiers.h"
#include "objets/serialisation/BinaryFormatter.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Guid.h"
#include "plateforme/Possession.h"
#include "securite/delegation/AlimentationMetadata.h"
#include "securite/delegation/ParametresDelegationAuthentification.h"
#include "support/CertificatsEssai.h"

#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

#include <gtest/gtest.h>

inline TBytes EcrireObjetBinaire(const IRef<IInterface>& AObjet) {
  TBytesStream Flux;
  {
    // The inner block destroys the formatter before the bytes are taken, so anything it might
    // write at the end of its life is included.
    const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
    Formateur->EcrireObjet(AObjet, &TFSTout::Classe);
  }
  return Flux.Bytes();
}

inline IRef<IInterface> LireObjetBinaire(const TBytes& AOctets) {
  TBytesStream Flux(AOctets);
  // Same encoding and class argument as in EcrireObjetBinaire; the two must change together. Flux
  // is declared first and so is destroyed after the formatter that points to it.
  const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
  return Formateur->LireObjet(&TFSTout::Classe);
}

// The settings' complete XML element, as text.
inline String TexteXml(IParametresDelegationAuthentification& AParametres, bool AComplet = true) {
  // EcrireXML fills an element that already exists, so the root is made here; the expected texts
  // begin with its name.
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"Delegation"_s);
  AParametres.EcrireXML(Document.documentElement(), AComplet);
  return Document.documentElement().xml();
}

inline IDOMElement ElementXml(const String& ATexte) { return IDOMDocument::DepuisTexte(ATexte).documentElement(); }

inline String NomSujet(const IRef<ICertificat>& ACertificat) {
  return ACertificat->GetNomSujet(TypeChaineNom::SimpleName);
}

// Written, read into ALu, written again: the same text.
inline void VerifierAllerRetourXml(IParametresDelegationAuthentification& AParametres,
                                   IParametresDelegationAuthentification& ALu) {
  // ALu must be another object, best with values of its own: if a value is written but not read,
  // ALu keeps its own and the second text differs.
  const String Texte = TexteXml(AParametres);
  ALu.LireXML(ElementXml(Texte), 3);
  EXPECT_EQ(TexteXml(ALu), Texte);
}

// Written, read back by class name, written again: the same bytes. Returns what was read.
template <class I>
IRef<I> VerifierAllerRetourBinaire(IInterface* AParametres) {
  const TBytes Octets = EcrireObjetBinaire(AParametres);
  const IRef<IInterface> Lu = LireObjetBinaire(Octets);
  EXPECT_EQ(EcrireObjetBinaire(Lu), Octets);
  // Null when the object read does not answer I, so callers test the result before using it.
  return Interroger<I>(Lu);
}

// ASujet as "CN=nom": the certificate's simple subject name is then "nom".
inline String CertificatBase64(const char* ASujet) {
  TOptionsCertificatEssai Options;
  Options.Sujet = ASujet;
  Options.AvecClePrivee = false;
  const IRef<ICertificat> Certificat = CreerCertificat(CreerCertificatEssai(Options));
  return QString::fromLatin1(OctetsCertificat(*Certificat).toBase64());
}

class TGestionnaireEssai final : public TImplemente<TObjetInterfacable, IGestionnaireMiseAjourFichiers> {
  NORVIK_CLASSE(TGestionnaireEssai, TObjetInterfacable);

public:
  TGestionnaireEssai() : TImplemente(true) {}

  void DeclarerFichier(const TGUID& AIdentifiant, const String& ANomFichier, const String& ADossier, Integer, Integer,
                       bool, bool) override {
    // The folder comes before the file name and no separator is added: "a.xml" in "/tmp/" is
    // recorded as the identifier, a space, then "/tmp/a.xml". The numbers and flags are ignored.
    Declarations << GUIDToString(AIdentifiant) + u' ' + ADossier + ANomFichier;
  }
  void RetirerFichier(const TGUID& AIdentifiant) override { Retraits << AIdentifiant; }
  // Stored as a list of one, so GetUrlsFichier answers in the same form after either setter. A
  // later call replaces the earlier list.
  void SetUrlFichier(const TGUID& AIdentifiant, const String& AUrl) override { Urls[AIdentifiant] = {AUrl}; }
  void SetUrlsFichier(const TGUID& AIdentifiant, const QStringList& AUrls) override { Urls[AIdentifiant] = AUrls; }
  // No method here fills Chemins: the test does. An unknown identifier gives an empty text.
  String GetCheminFichier(const TGUID& AIdentifiant) override { return Chemins.value(AIdentifiant); }
  QStringList GetUrlsFichier(const TGUID& AIdentifiant) override { return Urls.value(AIdentifiant); }
  void MettreAJourFichier(const TGUID& AIdentifiant) override { MisesAJour << AIdentifiant; }
  void Abonner(const IRef<INotifMiseAJourFichier>& AAbonne) override { Abonnes << AAbonne; }
  // Abonner does not look for duplicates, so a subscriber added twice is called twice; one removal
  // takes out both entries.
  void Desabonner(const IRef<INotifMiseAJourFichier>& AAbonne) override { Abonnes.removeAll(AAbonne); }

  // As the manager does once it has examined a document.
  void Repondre(const TGUID& AIdentifiant, bool AAMettreAJour) {
    // The loop runs on a copy because a subscriber may call Desabonner from SurReponse, which
    // would change the list being walked. One removed meanwhile is still called, and every
    // subscriber gets the answer whatever the identifier.
    for (const IRef<INotifMiseAJourFichier>& Abonne : QList(Abonnes))
      Abonne->SurReponse(AIdentifiant, AAMettreAJour);
  }

  QStringList Declarations;
  QList<TGUID> Retraits;
  QHash<TGUID, QStringList> Urls;
  QHash<TGUID, String> Chemins;
  QList<TGUID> MisesAJour;
  QList<IRef<INotifMiseAJourFichier>> Abonnes;

protected:
  ~TGestionnaireEssai() override = default;
};

class TDossierEssai final : public TImplemente<TObjetInterfacable, IDossierSpecial> {
  NORVIK_CLASSE(TDossierEssai, TObjetInterfacable);

public:
  explicit TDossierEssai(const String& ADossier) : TImplemente(true), FDossier(ADossier) {}

  String GetDossier(TypeRacineDossierSpecial, TypeNiveauDossierSpecial, Byte, const String&) override {
    return FDossier;
  }
  String GetDossierApplicationNommee(const String&, TypeRacineDossierSpecial, TypeNiveauDossierSpecial, Byte,
                                     const String&) override {
    return FDossier;
  }
  String GetDossierContexte(IContexteExecution*) override { return FDossier; }
  String GetDossierDonnees() override { return FDossier; }
  // Changes the answer of every getter here, not just GetDossierDonnees, since they share
  // FDossier.
  void SetDossierDonnees(const String& ADossier) override { FDossier = ADossier; }

protected:
  ~TDossierEssai() override = default;

private:
  String FDossier;
};

// The hosting program's main service address.
class TUrlServiceEssai final : public TImplemente<TObjetInterfacable, IUrlServiceDelegation> {
  NORVIK_CLASSE(TUrlServiceEssai, TObjetInterfacable);

public:
  TUrlServiceEssai() : TImplemente(true) {}
  String GetUrlService() override { return u"https://relais.exemple.fr/saml"_s; }

protected:
  ~TUrlServiceEssai() override = default;
};
