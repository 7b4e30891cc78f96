/*
 * Reads and writes the SMTP settings and the sender account as two sections of an XML parameter
 * file. The base class picks the file and handles its writing; the two strategies convert between
 * a section and a record. Each operation opens the file again through OuvrirFichier, and a save
 * changes the section in memory before EcrireFichier puts it on disk. Reading turns any failure
 * into default values, whereas saving lets it reach the caller.
 */
#include "courrier/parametres/StrategiesParametresSMTPXCFG.h"

#include "courrier/parametres/PersistanceXmlParametresSmtp.h"
#include "noyau/fichiers/DroitsDossierPartage.h"
#include "noyau/fichiers/ZvPath.h"

namespace {

const String SectionConfig = u"ConfigSMTP"_s;
const String SectionExpediteur = u"InfoExpediteur"_s;
// The single section of older files, holding both.
const String SectionAncienne = u"ParametresSMTP"_s;

// The section ANom, or the older one when it is missing; nil without either.
IDOMNode Section(IPersistanceParametresApplicatif* APersistance, const String& ANom) {
  IDOMNode Noeud;
  // AtteindreNoeud hands these two back as well; neither affects the choice of section.
  bool Modele;
  Integer Version;
  if (APersistance->AtteindreNoeud(ANom, Noeud, Modele, Version)) return Noeud;
  // Saving uses the newer names only, so once a section has been saved it is found first and this
  // one no longer serves for it.
  if (APersistance->AtteindreNoeud(SectionAncienne, Noeud, Modele, Version)) return Noeud;
  return IDOMNode();
}

}  // namespace

TStrategieParametresSMTPXCFG::TStrategieParametresSMTPXCFG(
    const IRef<IInfosPorteeStockageParametresMessagerie>& APortee,
    const IRef<IInformationApplication>& AInformationApplication, const IRef<IDossierSpecial>& ADossierSpecial,
    const IRef<IListePersistanceParametresApplicatif>& AListePersistances)
    : TObjetInterfacable(true),
      FPortee(APortee),
      FInformationApplication(AInformationApplication),
      FDossierSpecial(ADossierSpecial),
      FListePersistances(AListePersistances) {}

String TStrategieParametresSMTPXCFG::Dossier() {
  return FDossierSpecial->GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes,
                                     TypeNiveauDossierSpecial::NDS_Societe, ODS_Creer, u"Commun"_s);
}

// Without a scope object the file is the separate "Config.xcfg".
bool TStrategieParametresSMTPXCFG::Partage() { return FPortee && FPortee->UtiliserPersistancePartagee(); }

String TStrategieParametresSMTPXCFG::NomFichierPropre() { return CheminAbsolu(Dossier(), u"Config.xcfg"_s, true); }

IRef<IPersistanceParametresApplicatif> TStrategieParametresSMTPXCFG::OuvrirFichier() {
  if (Partage()) {
    IRef<IPersistanceParametresApplicatif> Partage =
        FListePersistances->GetPersistance(TypeNiveauDossierSpecial::NDS_Application);
    // There is no fallback to the separate file: saving reports this error, and reading turns it
    // into defaults.
    if (!Partage) throw Exception(StrategiesParametresSMTPXCFG_RS_SansFichierPartage);
    return Partage;
  }
  return IRef<IPersistanceParametresApplicatif>(
      TPersistanceParametresApplicatif::CreateFichier(FInformationApplication.Get(), NomFichierPropre()));
}

// A false result and an exception end in the same error, naming the folder; the exception's text
// is kept so that it can be appended.
void TStrategieParametresSMTPXCFG::EcrireFichier(const IRef<IPersistanceParametresApplicatif>& APersistance) {
  bool Ecrit = false;
  String Cause;
  try {
    Ecrit = APersistance->EcrireFichier();
  } catch (const Exception& E) {
    Cause = E.Message();
  }
  if (!Ecrit) {
    String Message = Format(StrategiesParametresSMTPXCFG_RS_ErreurEcriture_S, {Dossier()});
    // What the system said (disk full, access denied) follows.
    if (!Cause.isEmpty()) Message += u"\r\n"_s + Cause;
    throw Exception(Message);
  }
  // Done after the write, when the file exists, and for the separate file only.
  if (!Partage()) ProtegerFichierSecret(NomFichierPropre());
}

TypeConfigSmtp TStrategieConfigSMTPXCFG::LireConfigSmtp() {
  TypeConfigSmtp Config;
  try {
    const IRef<IPersistanceParametresApplicatif> Persistance = OuvrirFichier();
    const IDOMNode Noeud = Section(Persistance.Get(), SectionConfig);
    if (Noeud) {
      LireConfigSmtpXml(Noeud, Config);
      Config.CompleterValeursParDefaut();
      // Set once the section has been read in full; it also decides whether the login and password
      // are kept below.
      Config.Confirmes = true;
    }
  } catch (const Exception&) {
    // Drops whatever was read before the failure, so half a section is not mixed with defaults.
    Config = TypeConfigSmtp();
  }
  if (!Config.Confirmes) {
    Config.Identifiant.SetValeur(String());
    Config.Identifiant.ModeComparaison = {};
    Config.MotDePasse.SetValeur(String());
  }
  // Needed for a missing section or a failed reading, neither of which went through the completion
  // above.
  Config.CompleterValeursParDefaut();
  return Config;
}

void TStrategieConfigSMTPXCFG::EcrireConfigSmtp(const TypeConfigSmtp& AConfig) {
  const IRef<IPersistanceParametresApplicatif> Persistance = OuvrirFichier();
  EcrireConfigSmtpXml(Persistance->AjouterNoeud(SectionConfig, 1, true), AConfig);
  EcrireFichier(Persistance);
}

TypeComptesExpediteur TStrategieComptesExpediteurXCFG::LireComptesExpediteur() {
  TypeInfoExpediteurSmtp Info;
  try {
    const IRef<IPersistanceParametresApplicatif> Persistance = OuvrirFichier();
    const IDOMNode Noeud = Section(Persistance.Get(), SectionExpediteur);
    if (Noeud) {
      // Set before the reading, yet a failure still gives an unconfirmed account because the
      // handler replaces the whole record.
      Info.Confirmes = true;
      LireInfoExpediteurXml(Noeud, Info);
    }
  } catch (const Exception&) {
    Info = TypeInfoExpediteurSmtp();
  }
  return ComptesDUnSeulCompte(Info);
}

void TStrategieComptesExpediteurXCFG::EcrireComptesExpediteur(const TypeComptesExpediteur& AComptes) {
  const IRef<IPersistanceParametresApplicatif> Persistance = OuvrirFichier();
  // An empty list stores a blank account over the previous one.
  EcrireInfoExpediteurXml(
      Persistance->AjouterNoeud(SectionExpediteur, 1, true),
      AComptes.InfoExpediteurs.isEmpty() ? TypeInfoExpediteurSmtp() : AComptes.InfoExpediteurs.first());
  EcrireFichier(Persistance);
}
