/*
 * Works out the names, labels and years that identify an application from its product, kind and
 * version, and keeps its deployment environment. The constructor computes the names and year text
 * once, then LireEnvironnement takes the environment from the command line or from the configured
 * origin. The label methods end in GetLibelleVersionProduit, which asks NomPourLibelle for the
 * name and GetAnneeVersionProduit for the year that decides how the version is written. The free
 * functions turn kinds and environments into words, partly through tables indexed by enum value.
 */
#include "application/ImplInformationApplication.h"

#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Format.h"
#include "plateforme/ObjRegistre.h"
#include "plateforme/TableauEnum.h"

#include <QStringList>

namespace {

using enum TypeGenreApplicationNorvik;

// Indexed by enum value, so the entries must keep the declaration order of
// TypeGenreApplicationNorvik. TDossierSpecial uses these words as folder names: changing one moves
// the folders of that kind.
constexpr TTableauEnum<TypeGenreApplicationNorvik, const char16_t*> CCodesGenre{
    {u"MONOPOSTE", u"CLIENT", u"SERVEUR", u"RELAIS", u"POINTNET", u"CONTROLEUR", u"SERVICEWEB", u"ADMINSERVEUR",
     u"ADMINRELAIS", u"ADMINSERVEURHTTP", u"ADMINCONTROLEUR", u"ADMINSERVICEWEB", u"CAHIERNOTES", u"INDEFINI",
     u"SURVEILLANT", u"ADMINCLIENTECHANGEDATA", u"CLIENTECHANGEDATA"}};

// Serves both to recognise a word and to write it to the registry, so what
// SetEnvironnementDeploiement stores is understood at the next start.
constexpr TTableauEnum<TypeEnvironnementDeploiement, const char16_t*> CMotsEnvironnement{
    {u"production", u"staging", u"development"}};

constexpr TTableauEnum<TypeEnvironnementDeploiement, TChaineRessource> CLibellesEnvironnement{
    {RS_EnvironnementProduction, RS_EnvironnementPreProduction, RS_EnvironnementDeveloppement}};

// No match gives production.
TypeEnvironnementDeploiement EnvironnementDepuisMot(const String& AMot) {
  // Case is ignored: "Staging" matches the second word and gives ED_PreProduction.
  for (const auto Environnement :
       {TypeEnvironnementDeploiement::ED_Production, TypeEnvironnementDeploiement::ED_PreProduction,
        TypeEnvironnementDeploiement::ED_Developpement})
    if (AMot.compare(QString::fromUtf16(CMotsEnvironnement[Environnement]), Qt::CaseInsensitive) == 0)
      return Environnement;
  return TypeEnvironnementDeploiement::ED_Production;
}

// The year and label rules compare products by number, which ties them to the enum's numeric
// values.
Integer ValeurProduit(TypeProduitNorvik AProduit) { return static_cast<Integer>(AProduit); }

}  // namespace

TInformationApplication::TInformationApplication(const String& ACodeProduit, TypeProduitNorvik AProduit,
                                                 TypeGenreApplicationNorvik AGenre, const TypeVersion& AVersion,
                                                 TypePlateforme APlateforme, TypePaysDistribution APays,
                                                 TypeOrigineEnvironnementDeploiement AOrigine)
    : TImplemente(true),
      FCodeProduit(ACodeProduit),
      FProduit(AProduit),
      FGenre(AGenre),
      FVersion(AVersion),
      FPlateforme(APlateforme),
      FPays(APays),
      FOrigine(AOrigine) {
  // An undefined kind uses the product code for both names and leaves FCodeGenre empty.
  if (AGenre == GAN_Indefini) {
    FNomProduit = ACodeProduit;
    FNomApplication = ACodeProduit;
  } else {
    // The leading :: is needed because the member GetNomProduit, which takes no argument, hides
    // the free function here.
    FNomProduit = ::GetNomProduit(AProduit);
    FNomApplication = GetNomAffichageApplication(FNomProduit, AGenre);
    FCodeGenre = GetCodeDeGenreApplication(AGenre);
  }
  FNomProduitEtAnnee = FNomProduit;
  // With an empty version the year text stays empty and FNomProduitEtAnnee is the bare product
  // name.
  if (!AVersion.Numeros.isEmpty()) {
    // A virtual call made during construction: it runs this class's version even for a derived
    // object, and relies on FProduit being set already. Product 2 with first number 14 gives 14 +
    // 1994, so "2008".
    FTexteAnnee = GetTexteAnneeVersion(AVersion.GetNumero(0));
    FNomProduitEtAnnee += u' ' + FTexteAnnee;
  }
  LireEnvironnement();
}

TInformationApplication::TInformationApplication(const String& ACodeProduit, TypeProduitNorvik AProduit,
                                                 TypeGenreApplicationNorvik AGenre, TypePaysDistribution APays,
                                                 TypeOrigineEnvironnementDeploiement AOrigine)
    : TInformationApplication(ACodeProduit, AProduit, AGenre, GetVersionExecutable(), GetPlateformeExecutable(), APays,
                              AOrigine) {}

void TInformationApplication::LireEnvironnement() {
  String Mot;
  // The command line wins over the origin, even when its word is unknown and so gives production.
  // Nothing is written back, so the choice lasts only for this process.
  if (TLigneDeCommande::ValeurParam(u"env"_s, Mot)) {
    FEnvironnement = EnvironnementDepuisMot(Mot);
    return;
  }
  switch (FOrigine) {
  // Keeps ED_Production, the field's initial value.
  case TypeOrigineEnvironnementDeploiement::OED_Aucune: break;
  case TypeOrigineEnvironnementDeploiement::OED_Registre: {
    // A missing key or value reads as "" and leaves the environment as it is.
    const String Mot = TRegistre().LireUserClef(CleEnvironnementDeploiement, CheminExecutableCourant());
    if (!Mot.isEmpty()) FEnvironnement = EnvironnementDepuisMot(Mot);
    break;
  }
  case TypeOrigineEnvironnementDeploiement::OED_VariableEnvironnement: {
    // An unset variable reads as an empty string, so it changes nothing either.
    const String Valeur = qEnvironmentVariable(VariableEnvironnementDeploiement);
    if (!Valeur.isEmpty()) FEnvironnement = EnvironnementDepuisMot(Valeur);
    break;
  }
  }
}

void TInformationApplication::SetEnvironnementDeploiement(TypeEnvironnementDeploiement AEnvironnement) {
  FEnvironnement = AEnvironnement;
  // With another origin the change lives in this object only. Even a stored value gives way to an
  // "env" parameter at the next start.
  if (FOrigine == TypeOrigineEnvironnementDeploiement::OED_Registre)
    TRegistre().EcrireUserClef(CleEnvironnementDeploiement, CheminExecutableCourant(),
                               GetMotEnvironnementDeploiement(AEnvironnement));
}

// Converts a first version number into a year by ranges that depend on the product, then adds
// ADecalage. Product 1 with 24 gives 24 + 1989 = 2013; product 3 with 0 gives 1998; product 4 with
// 4 gives 2006.
Integer TInformationApplication::GetAnneeVersionProduit(TypeProduitNorvik AProduit, Cardinal ANumero,
                                                        Integer ADecalage) {
  const Integer Produit = ValeurProduit(AProduit);
  const auto N = static_cast<Integer>(ANumero);
  // A number that no rule covers stays as it is: product 1 with 19 gives 19, which
  // GetLibelleVersionProduit then treats as no usable year because it is not above 2000.
  Integer Annee = N;
  // The conditions exclude one another, so their order does not matter now. A new range must stay
  // apart from the others of its product to keep that true.
  if (Produit >= 1 && Produit <= 3 && N >= 24 && N <= 28)
    Annee = N + 1989;
  else if (Produit == 1 && (N == 20 || N == 21))
    Annee = 2011;
  else if (Produit == 1 && (N == 22 || N == 23))
    Annee = 2012;
  else if (Produit == 2 && N >= 11 && N <= 16)
    Annee = N + 1994;
  else if (Produit == 2 && N == 20)
    Annee = 2011;
  else if (Produit == 2 && N == 22)
    Annee = 2012;
  else if (Produit == 3 && N >= 0 && N <= 12)
    Annee = N + 1998;
  else if (Produit == 3 && N == 21)
    Annee = 2011;
  else if (Produit == 3 && N == 23)
    Annee = 2012;
  else if (Produit == 4 && N >= 4 && N <= 15)
    Annee = N + 2002;
  return Annee + ADecalage;
}

String TInformationApplication::GetLibelleVersion(Integer ANombre, Byte AOptions) {
  return GetLibelleVersionProduit(FVersion, ANombre, AOptions, FProduit, FGenre);
}

String TInformationApplication::GetLibelleAutreVersion(const TypeVersion& AVersion, Integer ANombre, Byte AOptions) {
  return GetLibelleVersionProduit(AVersion, ANombre, AOptions, FProduit, FGenre);
}

String TInformationApplication::GetLibelleVersionProduit(const TypeVersion& AVersion, Integer ANombre, Byte AOptions,
                                                         TypeProduitNorvik AProduit,
                                                         TypeGenreApplicationNorvik AGenre) {
  TypeProduitNorvik Produit = AProduit;
  // Product 1 may be labelled as another product: first number 22 makes it product 2 and 23 makes
  // it product 3; otherwise this object's own product takes over if it is 2, 3 or 11. The name and
  // the year below both use the replacement.
  if (ValeurProduit(Produit) == 1) {
    const Cardinal Premier = AVersion.GetNumero(0);
    if (Premier == 22 || Premier == 23)
      Produit = static_cast<TypeProduitNorvik>(Premier == 22 ? 2 : 3);
    else if (const Integer Propre = ValeurProduit(FProduit); Propre == 2 || Propre == 3 || Propre == 11)
      Produit = FProduit;
  }
  String Resultat = (AOptions & OLV_SansNom) != 0 ? String() : NomPourLibelle(Produit, AGenre, AOptions);
  // A count of 0 or an empty version leaves the label without any number.
  if (ANombre != 0 && !AVersion.Numeros.isEmpty()) {
    const Integer Annee = GetAnneeVersionProduit(Produit, AVersion.GetNumero(0), 0);
    QStringList Numeros;
    // Years up to 2000 are not shown; the version numbers are. For product 3, version 1.4 gives
    // 1999, so with ANombre at 2 the label gets " - 1.4", while a first number of 12 gives 2010
    // and the label gets " 2010".
    if (Annee <= 2000) {
      for (const Cardinal Numero : AVersion.GetNumeros(ANombre, false))
        Numeros << String::number(Numero);
      Resultat += u" - "_s + Numeros.join(u'.');
    } else {
      Resultat += u' ' + String::number(Annee);
      // The size test avoids a dangling dot when the version has a single number.
      if (ANombre > 1 && AVersion.Numeros.size() > 1) Resultat += u'.' + AVersion.VersChaine(u"."_s, 1);
    }
  }
  // The platform is this object's own, even when the label describes another product or version.
  if ((AOptions & OLV_AvecPlateforme) != 0) Resultat += u" ("_s + GetTextePlateforme(FPlateforme) + u')';
  return Resultat;
}

String TInformationApplication::NomPourLibelle(TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenre,
                                               Byte AOptions) const {
  // Stored names are reused when the product, and the kind where it counts, are this object's.
  // This matters for GAN_Indefini: the constructor stored the bare product code, whereas
  // GetNomAffichageApplication would put "Application" in front.
  if ((AOptions & OLV_NomApplication) == 0) return AProduit == FProduit ? FNomProduit : ::GetNomProduit(AProduit);
  if (AProduit != FProduit) return GetNomAffichageApplication(::GetNomProduit(AProduit), AGenre);
  return AGenre == FGenre ? FNomApplication : GetNomAffichageApplication(FNomProduit, AGenre);
}

String GetNomAffichageApplication(const String& ANom, TypeGenreApplicationNorvik AGenre) {
  // Joins a word placed before the name. With ANom "X", GAN_Relais gives "Relais X", while
  // GAN_ServeurHttp appends its suffix and gives "X.net".
  const auto Avant = [&](const String& APrefixe) { return APrefixe + u' ' + ANom; };
  switch (AGenre) {
  case GAN_Monoposte: return ANom + u' ' + RS_NomMonoposte.Chaine();
  case GAN_Client: return Avant(RS_NomClient);
  case GAN_ServeurDonnees: return Avant(RS_NomServeur);
  case GAN_Relais: return Avant(RS_NomRelais);
  case GAN_ServeurHttp: return ANom + u".net"_s;
  case GAN_Controleur: return Avant(RS_NomControleur);
  case GAN_ServiceWeb: return Avant(RS_NomServiceWeb);
  case GAN_AdminServeurDonnees: return Avant(RS_NomAdminServeur);
  case GAN_AdminRelais: return Avant(RS_NomAdminRelais);
  // This text has no space between its two parts, so the suffix sticks to the name:
  // "Administration X.net".
  case GAN_AdminServeurHttp: return Format(RS_NomAdministration_SS, {ANom, u".net"_s});
  case GAN_AdminControleur: return Avant(RS_NomAdminControleur);
  // Here the service comes first and a space separates the parts: "Administration Service web X".
  case GAN_AdminServiceWeb: return Format(RS_NomAdministrationEspace_SS, {RS_NomServiceWeb.Chaine(), ANom});
  case GAN_CahierNotes:
  case GAN_Indefini: return Avant(RS_NomApplication);
  case GAN_Surveillant: return Avant(RS_NomSurveillant);
  case GAN_AdminClientEchangeData: return Format(RS_NomAdministration_SS, {ANom, u".data"_s});
  case GAN_ClientEchangeData: return ANom + u".data"_s;
  }
  // A value that none of the cases names gets the bare product name.
  return ANom;
}

String GetCodeDeGenreApplication(TypeGenreApplicationNorvik AGenre) { return QString::fromUtf16(CCodesGenre[AGenre]); }

String GetMotEnvironnementDeploiement(TypeEnvironnementDeploiement AEnvironnement) {
  return QString::fromUtf16(CMotsEnvironnement[AEnvironnement]);
}

String GetLibelleEnvironnementDeploiement(TypeEnvironnementDeploiement AEnvironnement) {
  return CLibellesEnvironnement[AEnvironnement];
}

bool EstMemeApplication(IInformationApplication* A, IInformationApplication* B, Integer ANombre) {
  // With ANombre at 3, versions 5.2 and 5.2.0 are equal thanks to the padding. Platform and
  // environment are not compared, so builds for two platforms can count as the same application.
  // Both pointers must be non-null.
  return A->GetCodeProduit() == B->GetCodeProduit() && A->GetProduit() == B->GetProduit() &&
         A->GetGenreApplication() == B->GetGenreApplication() &&
         A->GetVersion().GetNumeros(ANombre, true) == B->GetVersion().GetNumeros(ANombre, true) &&
         A->GetPaysDistribution() == B->GetPaysDistribution();
}

IRef<IInformationApplication> GetInformationApplication() {
  return TSingletonDictionnaireExtensions::Get<IInformationApplication>();
}
