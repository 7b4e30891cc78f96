/*
 * Holds the first-connection rules and carries them to and from XML and a formatter. The local
 * tables are indexed by enum value, so the loops over attributes and profiles cast an index and
 * use it for both the table and the field. Writing and reading share the same element names, and
 * the formatter pair relies on one field order. Default filter texts are expanded at construction
 * only; reading replaces every filter whole.
 */
#include "securite/delegation/ReconnaissancePremiereConnexion.h"

#include "objets/invocation/MethodesParametrees.h"
#include "objets/xml/XMLUtils.h"

#include <iterator>

namespace {

// Indexed by TypeModePremiereConnexion and written to the XML, so the order must follow the enum,
// and a changed text no longer matches stored files.
constexpr const char16_t* CTextesModes[] = {u"ChercherParIdentite", u"ChercherParIdProduit", u"DoubleAuth",
                                            u"RefuserAcces"};
// One element name per TypeAttributUtilisateur value, in enum order; CNombreAttributs comes from
// this table and bounds the loops over CNomsParDefaut too.
constexpr const char16_t* CElementsAttributs[] = {
    u"NomAttributLogin",         u"NomAttributCategories", u"NomAttributNom",      u"NomAttributPrenom",
    u"NomAttributDateNaissance", u"NomAttributCodePostal", u"NomAttributIdProduit"};
constexpr TChaineRessource CNomsParDefaut[] = {
    ReconnaissancePremiereConnexion_RS_Login,         ReconnaissancePremiereConnexion_RS_Categories,
    ReconnaissancePremiereConnexion_RS_Nom,           ReconnaissancePremiereConnexion_RS_Prenom,
    ReconnaissancePremiereConnexion_RS_DateNaissance, ReconnaissancePremiereConnexion_RS_CodePostal,
    ReconnaissancePremiereConnexion_RS_IdProduit};
// The category values of the national directory, by profile.
constexpr const char16_t* CFiltresParDefaut[] = {
    u"", u"National_3", u"National_1", u"National_2", u"", u"National_7", u"National_4;National_5;National_6", u""};
constexpr const char16_t* CTexteKosmos = u"Kosmos";
constexpr const char16_t* CTexteAucun = u"Aucun";

constexpr int CNombreAttributs = static_cast<int>(std::size(CElementsAttributs));
constexpr int CNombreProfils = static_cast<int>(std::size(CNomsFiltresProfils));

TypeAttributUtilisateur Attribut(int AIndice) { return static_cast<TypeAttributUtilisateur>(AIndice); }
TypeProfilUtilisateur Profil(int AIndice) { return static_cast<TypeProfilUtilisateur>(AIndice); }

String TexteIntegrateur(Byte AIntegrateur) {
  return QString::fromUtf16(AIntegrateur == CIntegrateurKosmos ? CTexteKosmos : CTexteAucun);
}

// Compares exactly, so an empty, unknown or differently cased text gives CIntegrateurAucun.
Byte IntegrateurDuTexte(const String& ATexte) {
  return ATexte == QString::fromUtf16(CTexteKosmos) ? CIntegrateurKosmos : CIntegrateurAucun;
}

}  // namespace

TReconnaissancePremiereConnexion::TReconnaissancePremiereConnexion() : TImplemente(true) {
  for (int I = 0; I < CNombreAttributs; ++I)
    FNomsAttributs[Attribut(I)] = NomAttributParDefaut(Attribut(I));
  // Splitting gives sorted lists: the profile at index 6 gets three values, and a blank text gives
  // an empty list.
  for (int I = 0; I < CNombreProfils; ++I)
    FFiltres[Profil(I)] = LireValeursFiltre(QString::fromUtf16(CFiltresParDefaut[I]));
}

String TReconnaissancePremiereConnexion::NomAttributParDefaut(TypeAttributUtilisateur AAttribut) {
  return CNomsParDefaut[static_cast<int>(AAttribut)];
}

void TReconnaissancePremiereConnexion::SetNomsAttributs(const TypeNomsAttributs& ANoms) {
  for (int I = 0; I < CNombreAttributs; ++I)
    FNomsAttributs[Attribut(I)] = ANoms[Attribut(I)].isEmpty() ? NomAttributParDefaut(Attribut(I)) : ANoms[Attribut(I)];
}

void TReconnaissancePremiereConnexion::EcrireXML(const IDOMNode& ANoeudPere) {
  TXMLUtils::AjouterNoeudTexte(ANoeudPere, u"ModePremiereConnexion"_s,
                               QString::fromUtf16(CTextesModes[static_cast<int>(FMode)]));
  for (int I = 0; I < CNombreAttributs; ++I)
    TXMLUtils::AjouterNoeudTexte(ANoeudPere, QString::fromUtf16(CElementsAttributs[I]), FNomsAttributs[Attribut(I)]);
  for (int I = 0; I < CNombreProfils; ++I)
    EcrireFiltreValeurs(ANoeudPere, QString::fromUtf16(CNomsFiltresProfils[I]), FFiltres[Profil(I)].Valeurs);
  TXMLUtils::AjouterNoeudTexte(ANoeudPere, u"IdentifiantIntegrateur"_s, TexteIntegrateur(FIntegrateur));
}

void TReconnaissancePremiereConnexion::LireXML(const IDOMNode& ANoeud) {
  const String Mode = TXMLUtils::ValeurTexte(ANoeud, u"ModePremiereConnexion"_s, String());
  // Set before the search, so a missing or unknown text leaves this mode, not the one held before
  // nor the mpcRefuserAcces of a new object.
  FMode = TypeModePremiereConnexion::mpcChercherParIdentite;
  for (int I = 0; I < static_cast<int>(std::size(CTextesModes)); ++I)
    if (Mode == QString::fromUtf16(CTextesModes[I])) FMode = static_cast<TypeModePremiereConnexion>(I);
  for (int I = 0; I < CNombreAttributs; ++I)
    FNomsAttributs[Attribut(I)] =
        TXMLUtils::ValeurTexte(ANoeud, QString::fromUtf16(CElementsAttributs[I]), NomAttributParDefaut(Attribut(I)));
  // A missing filter element gives an empty list; the constructor's category values are not
  // restored here, unlike the default names above.
  for (int I = 0; I < CNombreProfils; ++I)
    FFiltres[Profil(I)].Valeurs = LireFiltreValeurs(ANoeud, QString::fromUtf16(CNomsFiltresProfils[I]));
  FIntegrateur = IntegrateurDuTexte(TXMLUtils::ValeurTexte(ANoeud, u"IdentifiantIntegrateur"_s, String()));
}

bool TReconnaissancePremiereConnexion::EstEgal(IReconnaissancePremiereConnexion* AAutre) {
  if (AAutre->GetModePremiereConnexion() != FMode || AAutre->GetIdentifiantIntegrateur() != FIntegrateur ||
      !(AAutre->GetNomsAttributs() == FNomsAttributs))
    return false;
  // A local copy, which keeps the ValeursAutre references below valid through the loop.
  const TypeFiltresCategories Autres = AAutre->GetFiltresCategories();
  for (int I = 0; I < CNombreProfils; ++I) {
    const QStringList& Valeurs = FFiltres[Profil(I)].Valeurs;
    const QStringList& ValeursAutre = Autres[Profil(I)].Valeurs;
    // Equal sizes and inclusion one way amount to equal sets as long as neither list repeats a
    // value: a, b matches b, a.
    if (Valeurs.size() != ValeursAutre.size()) return false;
    for (const String& Valeur : Valeurs)
      if (!ValeursAutre.contains(Valeur)) return false;
  }
  return true;
}

// Inverts the filters: the first use of a value creates its entry, later ones add their profile to
// it. With the default filters there are seven keys, and National_4, National_5 and National_6 all
// lead to puPersonnelsAdministratifs.
QHash<String, TypeProfilsUtilisateur> TReconnaissancePremiereConnexion::GetProfilsParValeur() {
  QHash<String, TypeProfilsUtilisateur> Profils;
  for (int I = 0; I < CNombreProfils; ++I)
    for (const String& Valeur : FFiltres[Profil(I)].Valeurs)
      Profils[Valeur].Include(Profil(I));
  return Profils;
}

// The field order is the format, and Deserialiser must read in the same one. Each filter is
// preceded by its count, which tells the reader how many strings belong to it.
void TReconnaissancePremiereConnexion::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  EcrireParametre(AFormateur, FMode, 0);
  for (int I = 0; I < CNombreAttributs; ++I)
    AFormateur.EcrireString(FNomsAttributs[Attribut(I)]);
  for (int I = 0; I < CNombreProfils; ++I) {
    const QStringList& Valeurs = FFiltres[Profil(I)].Valeurs;
    AFormateur.EcrireInteger(static_cast<Integer>(Valeurs.size()));
    for (const String& Valeur : Valeurs)
      AFormateur.EcrireString(Valeur);
  }
  AFormateur.EcrireString(TexteIntegrateur(FIntegrateur));
}

// Takes the names as they come, without replacing empty ones by defaults as SetNomsAttributs does.
void TReconnaissancePremiereConnexion::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  LireParametre(AFormateur, FMode, 0);
  for (int I = 0; I < CNombreAttributs; ++I)
    FNomsAttributs[Attribut(I)] = AFormateur.LireString();
  for (int I = 0; I < CNombreProfils; ++I) {
    QStringList Valeurs;
    for (Integer Nombre = AFormateur.LireInteger(); Nombre > 0; --Nombre)
      Valeurs << AFormateur.LireString();
    FFiltres[Profil(I)].Valeurs = Valeurs;
  }
  FIntegrateur = IntegrateurDuTexte(AFormateur.LireString());
}
