#include "serveurs/locaux/PersistanceInfosServeursAdministres.h"

#include "application/PersistanceParametresApplicatif.h"
#include "noyau/fichiers/FichierCorrompu.h"
#include "noyau/fichiers/I_DossierSpecial.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Guid.h"
#include "plateforme/Locale.h"
#include "plateforme/NomsEnum.h"

#include <QFileInfo>

namespace {

// False, leaving the version untouched, when a number does not read.
bool LireVersion(const IDOMNode& ANoeud, TypeVersion& AVersion) {
  QList<Cardinal> Numeros;
  for (const IDOMNode& Numero : TXMLUtils::SelectionnerNoeuds(ANoeud, u"TypeVersion/Numero"_s)) {
    bool Ok = false;
    Numeros.append(TXMLUtils::ValeurTexte(Numero, String(), String()).trimmed().toUInt(&Ok, 10));
    if (!Ok) return false;
  }
  AVersion = TypeVersion::CreerDepuisTableau(Numeros);
  return true;
}

// The executable, version, platform and country that both kinds of entry carry; false for an entry to skip.
bool LireCommun(const IDOMNode& ANoeud, TypeInfosExecutable& AInfos) {
  AInfos.CheminCompletExe = TXMLUtils::ValeurTexte(ANoeud, u"CHEMINCOMPLETEXE"_s, String());
  if (AInfos.CheminCompletExe.isEmpty() || !QFileInfo(AInfos.CheminCompletExe).isFile()) return false;
  EnumDepuisNom(TXMLUtils::ValeurTexte(ANoeud, u"PLATEFORME"_s, String()), "TypePlateforme", AInfos.Plateforme);
  EnumDepuisNom(TXMLUtils::ValeurTexte(ANoeud, u"PAYSDISTRIBUTION"_s, String()), "TypePaysDistribution",
                AInfos.PaysDistribution);
  return LireVersion(ANoeud, AInfos.Version);
}

bool EstGuid(const String& ATexte) {
  TGUID Guid;
  return TGUID::Analyser(ATexte.utf16(), static_cast<std::size_t>(ATexte.size()), Guid);
}

bool LireServeur(const IDOMNode& ANoeud, TypeInfosServeurAdministre& AServeur) {
  TypeInfosExecutable Commun;
  if (!LireCommun(ANoeud, Commun)) return false;
  AServeur.CheminCompletExe = Commun.CheminCompletExe;
  AServeur.Version = Commun.Version;
  AServeur.Plateforme = Commun.Plateforme;
  AServeur.PaysDistribution = Commun.PaysDistribution;
  AServeur.NomTubeNomme = TXMLUtils::ValeurTexte(ANoeud, u"NOMTUBENOMME"_s, String());
  AServeur.Nom = TXMLUtils::ValeurTexte(ANoeud, u"NOM"_s, String());
  AServeur.Descriptif = TXMLUtils::ValeurTexte(ANoeud, u"DESCRIPTIF"_s, String());
  AServeur.IdentifiantServiceWindows = TXMLUtils::ValeurTexte(ANoeud, u"IDENTIFIANTSERVICEWINDOWS"_s, String());
  AServeur.GUID = TXMLUtils::ValeurTexte(ANoeud, u"GUID"_s, String());
  return EstGuid(AServeur.GUID);
}

void EcrireServeur(const IDOMNode& AServeurs, const TypeInfosServeurAdministre& AServeur) {
  const IDOMNode Noeud = TXMLUtils::AjouterNoeudFils(AServeurs, u"SERVEUR"_s);
  TXMLUtils::AjouterNoeudTexte(Noeud, u"NOMTUBENOMME"_s, AServeur.NomTubeNomme);
  TXMLUtils::AjouterNoeudTexte(Noeud, u"NOM"_s, AServeur.Nom);
  TXMLUtils::AjouterNoeudTexte(Noeud, u"DESCRIPTIF"_s, AServeur.Descriptif);
  TXMLUtils::AjouterNoeudTexte(Noeud, u"IDENTIFIANTSERVICEWINDOWS"_s, AServeur.IdentifiantServiceWindows);
  TXMLUtils::AjouterNoeudTexte(Noeud, u"CHEMINCOMPLETEXE"_s, AServeur.CheminCompletExe);
  const IDOMNode Version = TXMLUtils::AjouterNoeudFils(Noeud, u"TypeVersion"_s);
  for (const Cardinal Numero : AServeur.Version.Numeros)
    TXMLUtils::AjouterNoeudCard(Version, u"Numero"_s, Numero);
  TXMLUtils::AjouterNoeudTexte(Noeud, u"PLATEFORME"_s, NomDeEnum(AServeur.Plateforme));
  TXMLUtils::AjouterNoeudTexte(Noeud, u"PAYSDISTRIBUTION"_s, NomDeEnum(AServeur.PaysDistribution));
  TXMLUtils::AjouterNoeudTexte(Noeud, u"GUID"_s, AServeur.GUID);
}

}  // namespace

TPossede<TPersistanceInfosServeursAdministres> TPersistanceInfosServeursAdministres::Create(IDossierSpecial* ADossiers,
                                                                                            const String& AComposant) {
  const String Dossier = ADossiers->GetDossierApplicationNommee(
      AComposant, TypeRacineDossierSpecial::RDS_DonneesCommunes, TypeNiveauDossierSpecial::NDS_AppliVersionnee,
      ODS_Creer | ODS_SousDossierPays, String());
  return TPossede<TPersistanceInfosServeursAdministres>(
      new TPersistanceInfosServeursAdministres(Dossier + NomFichierInfosServeursAdministres));
}

TPersistanceInfosServeursAdministres::TPersistanceInfosServeursAdministres(const String& ANomFichier,
                                                                           Int64 ADelaiVerrouMs)
    : FNomFichier(ANomFichier), FDelaiVerrouMs(ADelaiVerrouMs), FVerrou(ANomFichier) {}

String TPersistanceInfosServeursAdministres::GetCopieCorrompue() const {
  if (!FCopieCorrompue.isEmpty() && QFileInfo::exists(FCopieCorrompue)) return FCopieCorrompue;
  const String Copie = NomCopieCorrompue(FNomFichier);
  return QFileInfo::exists(Copie) ? Copie : String();
}

IDOMDocument TPersistanceInfosServeursAdministres::LireDocument() {
  if (!QFileInfo(FNomFichier).isFile()) return IDOMDocument();
  String Raison;
  try {
    const IDOMDocument Document = IDOMDocument::DepuisFichier(FNomFichier);
    const IDOMElement Racine = Document.documentElement();
    if (Racine && AnsiUpperCase(Racine.nodeName()) == u"ROOT"_s) return Document;
    Raison = PersistanceParametres_RS_RootInvalide;
  } catch (const EDOMException& E) {
    Raison = String(PersistanceParametres_RS_ErreurLecture) + u"\r\n"_s + E.Message();
  }
  FCopieCorrompue = MettreFichierDeCote(FNomFichier, Raison);
  return IDOMDocument();
}

TypeInfosServeurs TPersistanceInfosServeursAdministres::GetInfosServeursAdministres() {
  const bool Verrouille = FVerrou.Acquerir(FDelaiVerrouMs);
  const TALaSortie Liberer([&] {
    if (Verrouille) FVerrou.Liberer();
  });
  TypeInfosServeurs Resultat;
  IDOMDocument Document;
  try {
    Document = LireDocument();
  } catch (const EFOpenError&) {
    return Resultat;
  }
  if (!Document) return Resultat;
  const IDOMElement Racine = Document.documentElement();
  for (const IDOMNode& Noeud : TXMLUtils::SelectionnerNoeuds(Racine, u"SERVEURS/SERVEUR"_s)) {
    TypeInfosServeurAdministre Serveur;
    if (LireServeur(Noeud, Serveur)) Resultat.InfosServeursSignales.append(Serveur);
  }
  for (const IDOMNode& Noeud : TXMLUtils::SelectionnerNoeuds(Racine, u"EXECUTABLES/EXECUTABLE"_s)) {
    TypeInfosExecutable Executable;
    if (LireCommun(Noeud, Executable)) Resultat.InfosExecutables.append(Executable);
  }
  return Resultat;
}

bool TPersistanceInfosServeursAdministres::SupprimerServeur(const String& AIdentifiantServiceWindows) {
  const bool Verrouille = FVerrou.Acquerir(FDelaiVerrouMs);
  const TALaSortie Liberer([&] {
    if (Verrouille) FVerrou.Liberer();
  });
  IDOMDocument Document;
  try {
    Document = LireDocument();
  } catch (const EFOpenError&) {
    return false;
  }
  if (!Document) return false;
  for (const IDOMNode& Noeud : TXMLUtils::SelectionnerNoeuds(Document.documentElement(), u"SERVEURS/SERVEUR"_s)) {
    if (TXMLUtils::ValeurTexte(Noeud, u"IDENTIFIANTSERVICEWINDOWS"_s, String()) != AIdentifiantServiceWindows) continue;
    Noeud.parentNode().removeChild(Noeud);
    TXMLUtils::SauverDocument(Document, FNomFichier);
    return true;
  }
  return false;
}

void TPersistanceInfosServeursAdministres::EnregistrerServeur(const TypeInfosServeurAdministre& AServeur) {
  const bool Verrouille = FVerrou.Acquerir(FDelaiVerrouMs);
  const TALaSortie Liberer([&] {
    if (Verrouille) FVerrou.Liberer();
  });
  IDOMDocument Document = LireDocument();
  if (!Document) Document = TXMLUtils::NouveauDocumentAvecRacine(u"ROOT"_s);
  const IDOMElement Racine = Document.documentElement();
  IDOMNode Serveurs = TXMLUtils::SelectionnerNoeud(Racine, u"SERVEURS"_s);
  if (!Serveurs) Serveurs = TXMLUtils::AjouterNoeudFils(Racine, u"SERVEURS"_s);
  for (const IDOMNode& Noeud : TXMLUtils::SelectionnerNoeuds(Serveurs, u"SERVEUR"_s))
    if (TXMLUtils::ValeurTexte(Noeud, u"IDENTIFIANTSERVICEWINDOWS"_s, String()) == AServeur.IdentifiantServiceWindows)
      Serveurs.removeChild(Noeud);
  EcrireServeur(Serveurs, AServeur);
  TXMLUtils::SauverDocument(Document, FNomFichier);
}
