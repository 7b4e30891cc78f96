/*
 * Holds the remote servers in memory and mirrors them in the parameter file. Lire fills the list
 * once, from the constructor, and sorts the entries into those read and those refused; Ecrire puts
 * both kinds back, so a refused entry survives later changes. Each change follows the same order:
 * the list, then the file, then the subscribers, who thus find the new state when they call back.
 * A changed address or port goes instead through two deferred calls.
 */
#include "serveurs/distants/ListeServeursAdministresADistance.h"

#include "objets/xml/XMLUtils.h"
#include "plateforme/Format.h"
#include "plateforme/Guid.h"
#include "plateforme/Nombres.h"

#include <sys/socket.h>

namespace {

inline constexpr TChaineRessource ListeServeursADistance_RS_HorsPlage_SS{u"La valeur « %s » de « %s » ne convient pas",
                                                                         u"ListeServeursADistance_RS_HorsPlage_SS"};

const String NoeudListe = u"LISTESERVEURSADMINADISTANCE"_s;

TInvocateurMultiple<IAbonneListeServeursAdministresADistance> CreerAbonnes() {
  // Declared only when no one has done so yet, so that a second list can be built in the same
  // process.
  if (!TrouverServiceInvocable(IAbonneListeServeursAdministresADistance::IID))
    DeclarerServiceInvocable<IAbonneListeServeursAdministresADistance>();
  return CreerInvocateurMultiple<IAbonneListeServeursAdministresADistance>(
      TypeGestionExceptionInvocationMultiple::geiPoursuivre);
}

// Raises for a number that does not read or does not fit.
Word LireMot(const IDOMNode& ANoeud, const String& ANom) {
  const String Texte = TXMLUtils::ValeurTexteSansBlancs(ANoeud, ANom);
  // A missing or empty value reads as 0 and is no error. 65535 passes, 65536 raises, and so does
  // text that is no number.
  if (Texte.isEmpty()) return 0;
  const Integer Valeur = StrToInt(Texte);
  if (Valeur < 0 || Valeur > 0xFFFF) throw EConvertError(ListeServeursADistance_RS_HorsPlage_SS, {Texte, ANom});
  return static_cast<Word>(Valeur);
}

// Raises when the entry does not read.
TypeServeurAdministreADistance LireServeur(const IDOMNode& ANoeud) {
  TypeServeurAdministreADistance Serveur;
  Serveur.Identifiant = GUIDToString(CreateGUID());
  Serveur.AdresseServeur = TXMLUtils::ValeurTexteSansBlancs(ANoeud, u"NOMDOMAINE"_s);
  Serveur.PortServeur = LireMot(ANoeud, u"PORTTCP"_s);
  Serveur.Nom = TXMLUtils::ValeurTexteSansBlancs(ANoeud, u"NOM"_s);
  Serveur.Description = TXMLUtils::ValeurTexteSansBlancs(ANoeud, u"DESCRIPTION"_s);
  const Word Famille = LireMot(ANoeud, u"FAMILLEADRESSERETENUE"_s);
  // Family 0 means that no address is retained, and the structure keeps its zero initial value. A
  // family without a system equivalent raises, which refuses the whole entry and not just its
  // address.
  if (Famille != 0) {
    const int FamilleSysteme = FamilleDepuisWindows(Famille);
    if (FamilleSysteme == AF_UNSPEC)
      throw EConvertError(ListeServeursADistance_RS_HorsPlage_SS, {IntToStr(Famille), u"FAMILLEADRESSERETENUE"_s});
    Serveur.AdresseIPRetenue =
        AdresseSocketDepuisChaine(FamilleSysteme, TXMLUtils::ValeurTexteSansBlancs(ANoeud, u"ADRESSERETENUE"_s));
  }
  return Serveur;
}

}  // namespace

TListeServeursAdministresADistance::TListeServeursAdministresADistance(
    const IRef<IPersistanceParametresApplicatif>& APersistance,
    const IRef<IGestionTraitementDiffere>& ATraitementDiffere, const QList<Word>& APortsInterdits)
    : TImplemente(true),
      FPersistance(APersistance),
      FPortsInterdits(APortsInterdits),
      FAbonnes(CreerAbonnes()),
      FTraitementDiffere(ATraitementDiffere) {
  Lire();
}

void TListeServeursAdministresADistance::Lire() {
  IDOMNode Noeud;
  bool Modele = false;
  Integer Version = 0;
  // Without the element the list stays empty and inactive, and nothing is written until the first
  // change.
  if (!FPersistance->AtteindreNoeud(NoeudListe, Noeud, Modele, Version)) return;
  FActive = TXMLUtils::ValeurTexteSansBlancs(Noeud, u"ACTIVE"_s) == u"true"_s;
  Integer Numero = 0;
  for (const IDOMNode& Serveur : TXMLUtils::SelectionnerNoeuds(Noeud, u"SERVEURS/SERVEUR"_s)) {
    // Counts refused entries too, so the message gives the place in the file: if the second of
    // three entries fails, it is named as number 2.
    ++Numero;
    try {
      // LireServeur raises before the append, so an entry is either complete in FServeurs or
      // absent from it; the loop goes on with the next one.
      FServeurs.append(LireServeur(Serveur));
    } catch (const Exception& E) {
      // The child elements are kept as raw text, without interpreting them, since Ecrire must give
      // back even the value that could not be read.
      QList<std::pair<String, String>> Textes;
      for (const IDOMNode& Fils : Serveur.childNodes())
        if (Fils.nodeType() == TypeNoeudDom::ELEMENT_NODE)
          Textes.append({Fils.nodeName(), TXMLUtils::ValeurTexte(Fils, String(), String())});
      FTextesRefuses.append(Textes);
      FEntreesRefusees.append(Format(ListeServeursADistance_RS_EntreeRefusee_DSS.Chaine(),
                                     {Numero, TXMLUtils::ValeurTexte(Serveur, u"NOM"_s, String()), E.Message()}));
    }
  }
}

void TListeServeursAdministresADistance::Ecrire() {
  const IDOMNode Noeud = FPersistance->AjouterNoeud(NoeudListe, 0, true);
  TXMLUtils::AjouterNoeudTexte(Noeud, u"ACTIVE"_s, FActive ? u"true"_s : u"false"_s);
  const IDOMNode Serveurs = TXMLUtils::AjouterNoeudFils(Noeud, u"SERVEURS"_s);
  for (const TypeServeurAdministreADistance& LServeur : FServeurs) {
    const IDOMNode Serveur = TXMLUtils::AjouterNoeudFils(Serveurs, u"SERVEUR"_s);
    TXMLUtils::AjouterNoeudTexte(Serveur, u"NOMDOMAINE"_s, LServeur.AdresseServeur);
    TXMLUtils::AjouterNoeudCard(Serveur, u"PORTTCP"_s, LServeur.PortServeur);
    TXMLUtils::AjouterNoeudTexte(Serveur, u"NOM"_s, LServeur.Nom);
    TXMLUtils::AjouterNoeudTexte(Serveur, u"DESCRIPTION"_s, LServeur.Description);
    // Family and address go together: with family 0 the address is written empty, and LireServeur
    // then does not look at it.
    const Word Famille = FamilleVersWindows(LServeur.AdresseIPRetenue.ss_family);
    TXMLUtils::AjouterNoeudCard(Serveur, u"FAMILLEADRESSERETENUE"_s, Famille);
    TXMLUtils::AjouterNoeudTexte(Serveur, u"ADRESSERETENUE"_s,
                                 Famille == 0 ? String() : AdresseSocketEnChaine(LServeur.AdresseIPRetenue));
  }
  // Refused entries are written after the good ones. If entry 2 of 3 was refused, the file then
  // holds 1, 3, 2, and the next start names it as number 3.
  for (const QList<std::pair<String, String>>& Textes : FTextesRefuses) {
    const IDOMNode Serveur = TXMLUtils::AjouterNoeudFils(Serveurs, u"SERVEUR"_s);
    for (const auto& [Nom, Texte] : Textes)
      TXMLUtils::AjouterNoeudTexte(Serveur, Nom, Texte);
  }
  FPersistance->EcrireFichier();
}

qsizetype TListeServeursAdministresADistance::Indice(const String& AIdentifiant) const {
  for (qsizetype I = 0; I < FServeurs.size(); ++I)
    if (FServeurs[I].Identifiant == AIdentifiant) return I;
  return -1;
}

TypeServeurAdministreADistance TListeServeursAdministresADistance::GetServeur(const String& AIdentifiant) {
  const qsizetype I = Indice(AIdentifiant);
  if (I < 0) throw Exception(ListeServeursADistance_RS_Introuvable);
  return FServeurs[I];
}

String TListeServeursAdministresADistance::AjouterServeur(const TypeServeurAdministreADistance& AServeur) {
  TypeServeurAdministreADistance Serveur = AServeur;
  // Replaces whatever identifier the caller passed. ModifierServeur relies on this when it adds
  // the same server again under its new address.
  Serveur.Identifiant = GUIDToString(CreateGUID());
  FServeurs.append(Serveur);
  Ecrire();
  FAbonnes.Diffuseur()->SurAjoutServeurAdministreADistance(Serveur.Identifiant);
  return Serveur.Identifiant;
}

void TListeServeursAdministresADistance::ModifierServeur(const String& AIdentifiant,
                                                         const TypeServeurAdministreADistance& AServeur) {
  const qsizetype I = Indice(AIdentifiant);
  // An unknown identifier is ignored here, whereas GetServeur raises for it.
  if (I < 0) return;
  TypeServeurAdministreADistance& Serveur = FServeurs[I];
  if (AServeur.AdresseServeur != Serveur.AdresseServeur || AServeur.PortServeur != Serveur.PortServeur) {
    // Subscribers must never see a removal and an addition inside one notification.
    const IRef<IListeServeursAdministresADistance> Liste(this);
    // The reference held by both callbacks keeps the list alive until they have run, and the
    // arguments are captured by value because the caller's may be gone by then. The removal is
    // queued before the addition. On return the list still holds the old entry.
    FTraitementDiffere->AjouterCallback([Liste, AIdentifiant] { Liste->SupprimerServeur(AIdentifiant); }, true);
    FTraitementDiffere->AjouterCallback([Liste, AServeur] { Liste->AjouterServeur(AServeur); }, true);
    return;
  }
  Serveur.Nom = AServeur.Nom;
  Serveur.Description = AServeur.Description;
  Ecrire();
  FAbonnes.Diffuseur()->SurModificationServeurAdministreADistance(AIdentifiant);
}

void TListeServeursAdministresADistance::SupprimerServeur(const String& AIdentifiant) {
  const qsizetype I = Indice(AIdentifiant);
  if (I < 0) return;
  FServeurs.removeAt(I);
  Ecrire();
  // The entry has already left the list: a subscriber that calls GetServeur with this identifier
  // gets an exception.
  FAbonnes.Diffuseur()->SurSuppressionServeurAdministreADistance(AIdentifiant);
}

void TListeServeursAdministresADistance::SetActive(bool AActive) {
  // An unchanged value does not rewrite the file. The subscribers are not told of a change of
  // activity.
  if (AActive == FActive) return;
  FActive = AActive;
  Ecrire();
}
