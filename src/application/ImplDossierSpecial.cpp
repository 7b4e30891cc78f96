/*
 * Builds folder paths by appending fixed and caller-supplied parts to one of three roots, and
 * creates them on request. The constructor settles the shared data and documents roots before any
 * path is built, while the temporary root is read at each call. GetDossier and GetDossierContexte
 * both go through GetDossierApplicationNommee, which joins the parts and ends the path with a
 * separator. The data folder is kept in FDossierDonnees, filled by the context given at
 * construction, by SetDossierDonnees or, failing these, by the first GetDossierDonnees.
 */
#include "application/ImplDossierSpecial.h"

#include "noyau/fichiers/GestionRepertoires.h"
#include "noyau/fichiers/I_SurchargeRepertoiresWindows.h"
#include "noyau/fichiers/RepertoireInterneApplication.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/fichiers/ZvPath.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"

#include <QDir>
#include <QStandardPaths>

namespace {

using enum TypeNiveauDossierSpecial;

const String DossierSociete = u"Norvik"_s;

// Throws rather than cleaning the name up. "a/b" is refused for its slash, while "a..b" passes
// because only the exact names "." and ".." are refused. The NUL test is there because system
// calls would cut the path at that character.
void VerifierNomSimple(const String& ANom, const String& APartie) {
  if (ANom.contains(u'/') || ANom == u"."_s || ANom == u".."_s || ANom.contains(QChar(0)))
    throw EArgumentException(RS_NomDossierRefuse_SS, {ANom, APartie});
}

String Ajouter(const String& AChemin, const String& APartie) { return CheminAbsolu(AChemin, APartie, true); }

String FinirParSeparateur(const String& AChemin) { return AChemin.endsWith(u'/') ? AChemin : AChemin + u'/'; }

// The year appears only when it differs from the first version number. For product 1 and first
// number 24 the year text is "2013", so "(2013)" is added; a number that no year rule converts
// comes back as itself and adds nothing.
String PartieVersion(IInformationApplication* AInformation) {
  const String Majeure = AInformation->GetVersion().GetVersionMajeure().VersChaine(u"-"_s);
  const String Annee = AInformation->GetTexteAnnee();
  if (!Annee.isEmpty() && Annee != String::number(AInformation->GetVersion().GetNumero(0)))
    return Format(u"VERSION %s (%s)"_s, {Majeure, Annee});
  return Format(u"VERSION %s"_s, {Majeure});
}

}  // namespace

TDossierSpecial::TDossierSpecial(const IRef<IInformationApplication>& AInformation, IContexteExecution* AContexte,
                                 ISurchargeRepertoiresWindows* ASurcharges)
    : TImplemente(true), FInformation(AInformation) {
  // Nothing to write: the machine's key is not created for nothing.
  if (ASurcharges && !ASurcharges->GetNomsSurcharges().isEmpty()) EnregistrerSurchargesRepertoires(ASurcharges);
  // Must follow the write above, so that overrides just handed in already apply to this object. A
  // root left empty takes its default below.
  LireSurchargesRepertoires(FDonneesCommunes, FDocuments);
  if (FDonneesCommunes.isEmpty()) FDonneesCommunes = DossierDonneesCommunes;
  if (FDocuments.isEmpty()) FDocuments = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Comes last because GetDossierContexte needs both roots settled; it also creates folders on
  // disk.
  if (AContexte) FDossierDonnees = GetDossierContexte(AContexte);
}

String TDossierSpecial::Racine(TypeRacineDossierSpecial ARacine) const {
  switch (ARacine) {
  case TypeRacineDossierSpecial::RDS_DonneesCommunes: return FDonneesCommunes;
  case TypeRacineDossierSpecial::RDS_Documents: return FDocuments;
  case TypeRacineDossierSpecial::RDS_Temporaire: return QDir::tempPath();
  }
  // An empty root makes the caller fall back on the program folder.
  return {};
}

String TDossierSpecial::GetDossier(TypeRacineDossierSpecial ARacine, TypeNiveauDossierSpecial ANiveau, Byte AOptions,
                                   const String& ASousDossier) {
  return GetDossierApplicationNommee(FInformation->GetCodeGenreApplication(), ARacine, ANiveau, AOptions, ASousDossier);
}

String TDossierSpecial::GetDossierApplicationNommee(const String& AApplication, TypeRacineDossierSpecial ARacine,
                                                    TypeNiveauDossierSpecial ANiveau, Byte AOptions,
                                                    const String& ASousDossier) {
  String Instance;
  TLigneDeCommande::ValeurParam(u"instance"_s, Instance);
  // Both names are checked before anything is created, so a refusal leaves the disk as it was.
  if (!ASousDossier.isEmpty()) VerifierNomSimple(ASousDossier, RS_PartieSousDossier);
  if (!Instance.isEmpty()) VerifierNomSimple(Instance, RS_PartieInstance);
  String Chemin = Racine(ARacine);
  // Without a root, the program folder is the base and the company, product, application and
  // version levels are skipped; country, sub-folder and instance still apply.
  if (Chemin.isEmpty()) {
    Chemin = GetRepertoireProgramme(true);
  } else {
    Chemin = Ajouter(Chemin, DossierSociete);
    // These tests rely on the declared order of TypeNiveauDossierSpecial: a deeper level includes
    // the ones before it, while the last two are alternatives. NDS_Produit stops after the product
    // code; NDS_AppliVersionnee goes on to the application and its version.
    if (ANiveau >= NDS_Produit) Chemin = Ajouter(Chemin, FInformation->GetCodeProduit());
    if (ANiveau >= NDS_Application) Chemin = Ajouter(Chemin, AApplication);
    if (ANiveau == NDS_ApplicationCommun) Chemin = Ajouter(Chemin, u"TOUTES VERSIONS"_s);
    if (ANiveau == NDS_AppliVersionnee) Chemin = Ajouter(Chemin, PartieVersion(FInformation.Get()));
  }
  if ((AOptions & ODS_SousDossierPays) != 0)
    Chemin = Ajouter(Chemin, GetCodePaysDistribution(FInformation->GetPaysDistribution()));
  if (!ASousDossier.isEmpty()) Chemin = Ajouter(Chemin, ASousDossier);
  if (!Instance.isEmpty()) Chemin = Ajouter(Chemin, Instance);
  Chemin = FinirParSeparateur(Chemin);
  // A folder that cannot be created is found out by its first user.
  if ((AOptions & ODS_Creer) != 0) ForcerRepertoireExistant(Chemin);
  return Chemin;
}

String TDossierSpecial::GetDossierContexte(IContexteExecution* AContexte) {
  const TypeGenreContexteExecution Genre = AContexte->GetGenre();
  // The application's own context has no identifier level, so its identifier is neither read nor
  // checked.
  if (Genre == TypeGenreContexteExecution::GCE_Application)
    return GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes, NDS_AppliVersionnee, ODS_Creer, {});
  const String Identifiant = AContexte->GetIdentifiant();
  // Checked ahead of GetDossier, which creates folders: a bad identifier must fail without leaving
  // any behind.
  VerifierNomSimple(Identifiant, RS_PartieContexte);
  String Chemin = GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes, NDS_AppliVersionnee,
                             ODS_Creer | ODS_SousDossierPays, {});
  switch (Genre) {
  case TypeGenreContexteExecution::GCE_Serveur: Chemin = Ajouter(Chemin, u"Serveurs"_s); break;
  case TypeGenreContexteExecution::GCE_Planning: Chemin = Ajouter(Chemin, u"Plannings"_s); break;
  case TypeGenreContexteExecution::GCE_Installation: Chemin = Ajouter(Chemin, u"Installations"_s); break;
  case TypeGenreContexteExecution::GCE_Application: break;
  }
  // Only the folder returned by GetDossier was created; the kind and identifier levels are added
  // to the text alone.
  return FinirParSeparateur(Ajouter(Chemin, Identifiant));
}

String TDossierSpecial::GetDossierDonnees() {
  if (FDossierDonnees.isEmpty()) {
    // PZV_AUTRE8 shares one data folder between its versions and countries, as the path stops at
    // the application; other products get one per version and country.
    FDossierDonnees = FInformation->GetProduit() == TypeProduitNorvik::PZV_AUTRE8
                          ? GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes, NDS_Application, ODS_Creer, {})
                          : GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes, NDS_AppliVersionnee,
                                       ODS_Creer | ODS_SousDossierPays, {});
  }
  return FDossierDonnees;
}

void TDossierSpecial::SetDossierDonnees(const String& ADossier) {
  // Ending the path before storing it keeps the field in the same form as the paths GetDossier
  // returns.
  FDossierDonnees = FinirParSeparateur(ADossier);
  ForcerRepertoireExistant(FDossierDonnees);
}
